#pragma once

#include "fileops/conflictanswer.h"

#include <QDialog>

// "Confirm File Delete": the question before a delete run (only Yes and No,
// in the two right-hand places) and inside it (Yes, All, No, Cancel).
// Closing it in any other way answers No.
class ConfirmDeleteDialog : public QDialog {
    Q_OBJECT
public:
    ConfirmDeleteDialog(const QString& prompt, bool opening, QWidget* mainWindow, QWidget* owner);

    ConflictAnswer answer() const { return m_answer; }

private:
    ConflictAnswer m_answer = ConflictAnswer::No;
};
