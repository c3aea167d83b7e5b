/*
 * Builds the window's menu bar and the toolbar's Go pop-up from command ids, taking every item's
 * QAction from the shared CommandActions, so a command listed in two menus is the same action in
 * both. Submenus made with addMenu are owned by the menu they were added to. The Send To and
 * Favorites submenus are handed back so that later items can be appended to them.
 */
#include "bands/menus.h"

#include "bands/commandactions.h"
#include "common/commandids.h"

#include <QMenu>
#include <QMenuBar>

namespace {

// A menu described by command ids; 0 is a separator.
void addItems(QMenu* menu, CommandActions& actions, std::initializer_list<int> commands) {
    // Items keep the order given, and each 0 becomes a separator. For example, {0, CmdExit} gives
    // a separator and then the Exit action.
    for (int command : commands) {
        if (command == 0)
            menu->addSeparator();
        else
            menu->addAction(actions.action(command));
    }
}

} // namespace

QMenu* buildMenuBar(QMenuBar* bar, CommandActions& actions) {
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    addItems(file->addMenu(QStringLiteral("&Open")), actions,
             {CmdExtract, CmdOpen, CmdParameters, CmdChooseProgram});
    addItems(file, actions, {0, CmdNewFolder, CmdShortcut, 0, CmdDelete, CmdRename, CmdProperties});
    // "Send T&o" is the ninth item of the File menu.
    QMenu* sendTo = file->addMenu(QStringLiteral("Send T&o"));
    addItems(sendTo, actions, {CmdArchive, CmdCopyTo, CmdMoveTo, CmdSendShortcutTo, CmdSendIr});
    addItems(file, actions, {0, CmdFileSearch, 0, CmdExit});

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    addItems(edit, actions,
             {CmdCut, CmdCopy, CmdPaste, CmdPasteShortcut, 0, CmdCopyName, CmdCopyPath, 0,
              CmdSelectAll, CmdInvertSelection});

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    addItems(view, actions,
             {CmdToolBar, CmdAddressBar, CmdStatusBar, CmdFolderTree, 0, CmdViewLarge,
              CmdViewMedium, CmdViewSmall, CmdViewDetailed, CmdViewDetailedLineSelect, 0});
    // The submenu is added between the separator that ends the list above and the one that starts
    // the next call, so it sits in a group of its own.
    addItems(view->addMenu(QStringLiteral("Arrange &Icons by")), actions,
             {CmdSortName, CmdSortType, CmdSortSize, CmdSortDate, 0, CmdSortReverse});
    addItems(view, actions, {0, CmdRefresh, CmdGoUp, 0, CmdDragDropMode, CmdCtrlKeyMode});

    QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
    addItems(tools, actions,
             {CmdOptions, CmdUserPathOrganize, 0, CmdNetworkConnect, CmdNetworkDisconnect, 0,
              CmdIrReceive, CmdPcLink, CmdActiveSync, 0, CmdAbout});
    return sendTo;
}

GoMenu buildGoMenu(QWidget* parent, CommandActions& actions) {
    // The given parent widget owns this pop-up, whereas the bar's menus are owned by the bar.
    auto* go = new QMenu(QStringLiteral("&Go"), parent);
    QMenu* favorites = go->addMenu(QStringLiteral("F&avorites"));
    addItems(favorites, actions, {CmdFavoritesAdd, CmdFavoritesOrganize});
    addItems(
        go, actions,
        {0, CmdGoRoot, CmdGoDesktop, CmdGoMyDocuments, CmdGoStartMenu, 0, CmdUserPathOrganize});
    return {go, favorites};
}
