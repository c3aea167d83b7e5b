/*
 * Answers modal windows from inside the event loop: each poll runs 20 ms later, handles the active
 * modal widget and schedules the next poll. The timer lambdas hold the shared State, so they
 * outlive the SheetScript; its destructor only clears alive, and the next poll then stops without
 * rescheduling.
 */
#include "sheetscript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

namespace {

void press(QWidget& dialog, const QString& text) {
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        // Mnemonic ampersands are stripped, so a button labelled &OK matches OK.
        if (QString(button->text()).remove(QLatin1Char('&')) == text) {
            button->click();
            return;
        }
    }
}

} // namespace

SheetScript::SheetScript(std::function<void(QDialog&)> act, const QString& button)
    : m_state(std::make_shared<State>()) {
    m_state->act = std::move(act);
    m_state->button = button;
    poll(m_state);
}

SheetScript::~SheetScript() {
    m_state->alive = false;
}

void SheetScript::poll(const std::shared_ptr<State>& state) {
    QTimer::singleShot(20, [state] {
        if (!state->alive)
            return;
        QWidget* modal = QApplication::activeModalWidget();
        // Message boxes are tested first because a QMessageBox is also a QDialog and would
        // otherwise be taken for the sheet.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            state->messages.append(box->text());
            press(*box, QStringLiteral("OK"));
        } else if (auto* sheet = qobject_cast<QDialog*>(modal); sheet && !state->sheetShown) {
            state->sheetShown = true;
            if (state->act)
                state->act(*sheet);
            press(*sheet, state->button);
        }
        poll(state);
    });
}
