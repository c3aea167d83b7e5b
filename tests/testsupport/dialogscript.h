#pragma once

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>

// Answers the modal dialogs that open one after another: each step waits
// for a dialog with its title (and, when given, a label showing `whenText`),
// records what the dialog shows and presses the named button (mnemonics
// ignored). Works from the moment it is made until every step ran or the
// object goes.
class DialogScript {
public:
    struct Step {
        QString title;
        QString button;
        QString whenText = {};
    };
    // What one answered dialog showed.
    struct Seen {
        QString title;
        QStringList texts;   // the visible labels' texts
        QStringList buttons; // the visible buttons' texts, left to right
        QPoint position;
        QSize size;
    };

    DialogScript(std::initializer_list<Step> steps);
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;
    ~DialogScript();

    bool finished() const { return m_next == m_steps.size(); }
    const QList<Seen>& seen() const { return m_seen; }

private:
    void poll();

    QList<Step> m_steps;
    qsizetype m_next = 0;
    QList<Seen> m_seen;
    std::shared_ptr<bool> m_alive;
};
