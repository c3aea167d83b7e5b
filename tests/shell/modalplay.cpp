/*
 * Plays steps against modal dialogs by polling every 20 ms with single-shot timers that share one
 * State. Each tick re-arms itself before acting. The destructor only clears alive, because timers
 * already queued still hold the State and must find out that they should stop.
 */
#include "modalplay.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QWidget>

ModalPlay::ModalPlay(QList<Step> steps) : m_state(std::make_shared<State>()) {
    m_state->steps = std::move(steps);
    poll(m_state);
}

ModalPlay::~ModalPlay() {
    m_state->alive = false;
}

bool ModalPlay::press(QWidget& dialog, const QString& text) {
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->isEnabled() &&
            QString(button->text()).remove(QLatin1Char('&')) == text) {
            button->click();
            return true;
        }
    }
    return false;
}

void ModalPlay::poll(const std::shared_ptr<State>& state) {
    QTimer::singleShot(20, [state] {
        if (!state->alive || state->next == state->steps.size())
            return;
        // Looking on goes first: an action may open dialogs of its own.
        poll(state);
        QWidget* dialog = QApplication::activeModalWidget();
        const Step& step = state->steps[state->next];
        if (dialog && dialog->isVisible() && dialog->windowTitle() == step.title) {
            // next moves on before act runs, so a dialog that act opens is matched to the
            // following step; a false return steps back so the same step is tried on a later tick.
            ++state->next;
            if (!step.act(*dialog))
                --state->next;
        }
    });
}
