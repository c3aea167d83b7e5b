#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QDialog;

// Plays the user at the next property sheet: `act` reads or edits its
// fields, then the button is pressed. Every message box that follows is
// answered with OK and its text kept. Works for the life of the object.
class SheetScript {
public:
    explicit SheetScript(std::function<void(QDialog& sheet)> act = {},
                         const QString& button = QStringLiteral("OK"));
    ~SheetScript();

    bool sheetShown() const { return m_state->sheetShown; }
    QStringList messages() const { return m_state->messages; }

private:
    struct State {
        std::function<void(QDialog&)> act;
        QString button;
        bool sheetShown = false;
        bool alive = true;
        QStringList messages;
    };
    static void poll(const std::shared_ptr<State>& state);

    std::shared_ptr<State> m_state;
};
