#pragma once

#include <QHash>
#include <QObject>

class QAction;

// One action per command, shared by the menu bar, the toolbar and the pop-up
// menus so that every place shows the same enabled and checked state.
// Triggering any of them reports its command.
class CommandActions : public QObject {
    Q_OBJECT
public:
    explicit CommandActions(QObject* parent = nullptr);

    // The action of a command, made on first use with the command's menu text.
    QAction* action(int command);
    bool contains(int command) const { return m_actions.contains(command); }
    void setEnabled(int command, bool enabled);
    void setChecked(int command, bool checked);

signals:
    void triggered(int command);

private:
    QHash<int, QAction*> m_actions;
};
