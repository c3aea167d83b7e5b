#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

// Plays the user at the modal dialogs that open one after another: each step
// waits for a visible modal dialog with its title, then acts on it (reading
// it, typing, pressing its buttons). An action that returns false is tried
// again on the next look. Works for the life of the object.
class ModalPlay {
public:
    struct Step {
        QString title;
        std::function<bool(QWidget& dialog)> act;
    };
    explicit ModalPlay(QList<Step> steps);
    ModalPlay(const ModalPlay&) = delete;
    ModalPlay& operator=(const ModalPlay&) = delete;
    ~ModalPlay();

    bool finished() const { return m_state->next == m_state->steps.size(); }

    // Clicks the button of the dialog whose text is `text` (mnemonics
    // ignored); false when there is none.
    static bool press(QWidget& dialog, const QString& text);

private:
    struct State {
        QList<Step> steps;
        qsizetype next = 0;
        bool alive = true;
    };
    static void poll(const std::shared_ptr<State>& state);

    std::shared_ptr<State> m_state;
};
