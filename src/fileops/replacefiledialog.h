#pragma once

#include "fileops/conflictanswer.h"

#include <QDialog>

// "Replace existing File?": the existing target file above ("From:"), the
// file that would replace it below ("To:"), and Yes, No, All, Cancel.
// Closing it in any other way answers No.
class ReplaceFileDialog : public QDialog {
    Q_OBJECT
public:
    ReplaceFileDialog(const QString& existing, const QString& source, QWidget* mainWindow,
                      QWidget* owner);

    ConflictAnswer answer() const { return m_answer; }

    // The question for an existing file with these attributes.
    static QString question(const QString& name, std::uint32_t attributes);

private:
    void answerWith(ConflictAnswer answer);

    ConflictAnswer m_answer = ConflictAnswer::No;
};
