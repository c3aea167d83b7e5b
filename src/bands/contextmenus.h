#pragma once

#include "bands/commandstates.h"

#include <QObject>
#include <QStringList>

class QAction;
class QMenu;
class QWidget;

// The pop-up menus of the list and the tree. They carry their own items,
// with their own texts and enabled states, apart from the menu bar's; a
// chosen item is reported as its command.
class ContextMenus : public QObject {
    Q_OBJECT
public:
    enum Popup { OneFile = 0, OneFolder = 1, Several = 2, Background = 3, Drop = 4, Tree = 5 };

    explicit ContextMenus(QWidget* parent);

    QMenu* menu(Popup popup) const { return m_menus[popup]; }
    // The enabled and checked states of one pop-up's items.
    CommandStates::Sink sink(Popup popup);
    // The preferred applications at the end of the one-file pop-up's Send To
    // submenu, without key texts.
    void setPreferredApps(const QStringList& labels);
    // Shows the drop menu and returns the choice (CmdDropCancel when none).
    int askDrop(const QPoint& globalPos);

signals:
    void commandTriggered(int command);

private:
    QMenu* m_menus[6] = {};
    QMenu* m_fileSendTo = nullptr;
    QAction* m_preferredAppSeparator = nullptr;
    QList<QAction*> m_preferredAppItems;
};
