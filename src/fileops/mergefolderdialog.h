#pragma once

#include "fileops/conflictanswer.h"

#include <QDialog>

// "Replace existing Folder?": whether to go on into a target folder that
// exists. Yes or No; closing it in any other way answers No.
class MergeFolderDialog : public QDialog {
    Q_OBJECT
public:
    MergeFolderDialog(const QString& existing, QWidget* mainWindow, QWidget* owner);

    ConflictAnswer answer() const { return m_answer; }

    // The question for the existing folder `path`.
    static QString question(const QString& path);

private:
    ConflictAnswer m_answer = ConflictAnswer::No;
};
