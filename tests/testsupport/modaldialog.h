#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// Answers the next modal dialog that opens: records its texts and presses the
// button with the given text (mnemonics ignored). Works from the moment it is
// made until the dialog was answered or the object goes.
class ModalDialogAnswer {
public:
    explicit ModalDialogAnswer(const QString& buttonText = QStringLiteral("OK"));
    ~ModalDialogAnswer();

    bool answered() const { return m_answered; }
    // The window title and every label's text of the dialog answered.
    QString title() const { return m_title; }
    QStringList texts() const { return m_texts; }

private:
    void poll();

    QString m_buttonText;
    bool m_answered = false;
    QString m_title;
    QStringList m_texts;
    std::shared_ptr<bool> m_token;
};
