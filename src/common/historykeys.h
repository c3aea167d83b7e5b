#pragma once

#include <QKeyEvent>

// Home goes back and End goes forward in the panes, wherever the key sits on
// the keyboard: the keypad's Home and End carry the keypad modifier.
enum class HistoryKey { None, Back, Forward };

inline HistoryKey historyKeyOf(const QKeyEvent* event) {
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return HistoryKey::None;
    switch (event->key()) {
    case Qt::Key_Home:
        return HistoryKey::Back;
    case Qt::Key_End:
        return HistoryKey::Forward;
    default:
        return HistoryKey::None;
    }
}
