/*
 * Looks for the application's active modal widget every 20 ms through a chain of single-shot
 * timers. Once it finds one, it records the widget's title and the text of each nonempty label. It
 * then clicks the first button whose text, with '&' removed, equals the wanted text. The token is
 * a shared flag that the destructor clears, so a timer still pending after the object is gone does
 * nothing.
 */
#include "testsupport/modaldialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

ModalDialogAnswer::ModalDialogAnswer(const QString& buttonText)
    : m_buttonText(buttonText), m_token(std::make_shared<bool>(true)) {
    // Polling starts in the constructor, so a dialog opened by the very next call is caught.
    poll();
}

ModalDialogAnswer::~ModalDialogAnswer() {
    *m_token = false;
}

void ModalDialogAnswer::poll() {
    // Only a weak reference is captured, so a pending callback neither keeps the flag alive nor
    // touches the raw this once the token has expired or been cleared.
    std::weak_ptr<bool> token = m_token;
    QTimer::singleShot(20, [this, token] {
        if (token.expired() || !*token.lock() || m_answered)
            return;
        QWidget* dialog = QApplication::activeModalWidget();
        // No modal widget is up yet, so schedule another poll instead of giving up.
        if (!dialog) {
            poll();
            return;
        }
        m_title = dialog->windowTitle();
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                m_texts.append(label->text());
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            if (QString(button->text()).remove(QLatin1Char('&')) == m_buttonText) {
                m_answered = true;
                button->click();
                return;
            }
        }
        // This dialog has no matching button, so keep polling until one appears or the object is
        // destroyed.
        poll();
    });
}
