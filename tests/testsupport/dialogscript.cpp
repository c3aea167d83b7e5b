/*
 * Drives modal dialogs during tests. A 10 ms timer repeatedly checks the active modal widget, and
 * when its title and optional text match the current step, the timer records its labels and
 * buttons, clicks the step's button and moves to the next step. A shared flag, cleared by the
 * destructor, makes timers still pending return without touching a destroyed script.
 */
#include "testsupport/dialogscript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <algorithm>

DialogScript::DialogScript(std::initializer_list<Step> steps)
    : m_steps(steps), m_alive(std::make_shared<bool>(true)) {
    poll();
}

// Pending timers hold only a weak reference to this flag, so clearing it makes them return early.
DialogScript::~DialogScript() {
    *m_alive = false;
}

void DialogScript::poll() {
    std::weak_ptr<bool> alive = m_alive;
    QTimer::singleShot(10, [this, alive] {
        const auto token = alive.lock();
        if (!token || !*token || finished())
            return;
        QWidget* dialog = QApplication::activeModalWidget();
        const Step& step = m_steps[m_next];
        // A missing, hidden or differently titled dialog is not an error; the timer simply
        // retries.
        if (!dialog || !dialog->isVisible() || dialog->windowTitle() != step.title) {
            poll();
            return;
        }
        Seen seen{dialog->windowTitle(), {}, {}, dialog->pos(), dialog->size()};
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->isVisible() && !label->text().isEmpty())
                seen.texts.append(label->text());
        }
        if (!step.whenText.isEmpty() && !seen.texts.contains(step.whenText)) {
            poll();
            return;
        }
        QList<QAbstractButton*> buttons;
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            if (button->isVisible())
                buttons.append(button);
        }
        // Sorting by screen x makes seen.buttons list the buttons from left to right.
        std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
            return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
        });
        QAbstractButton* chosen = nullptr;
        for (QAbstractButton* button : buttons) {
            seen.buttons.append(button->text());
            // Ampersands are removed before comparing, so "&Yes" matches "Yes"; if several buttons
            // match, the rightmost one is chosen.
            if (QString(button->text()).remove(QLatin1Char('&')) == step.button)
                chosen = button;
        }
        if (!chosen) {
            poll();
            return;
        }
        // The step is recorded and advanced before the click, so m_next already names the
        // following step when the click returns.
        m_seen.append(seen);
        ++m_next;
        chosen->click();
        poll();
    });
}
