/*
 * Builds the right-click pop-ups for one file, one folder, the tree, several entries, the list
 * background and a drop, from nested Item tables. Each item's command sits in its action's data,
 * and its triggered signal is re-emitted as commandTriggered. The drop pop-up is the exception:
 * askDrop runs it modally and reads the chosen item's data. sink() gives CommandStates a Sink that
 * finds the items of one pop-up by that data, so the state updates can drive a pop-up. Preferred
 * applications are added to the one-file Send To submenu at run time.
 */
#include "bands/contextmenus.h"

#include "common/commandids.h"
#include "common/menulabel.h"

#include <QAction>
#include <QMenu>

#include <utility>
#include <vector>

namespace {

// One item of a pop-up: its command and its text there, or a separator (0)
// or a submenu (its title and items).
struct Item {
    // Zero marks a separator when text is null and a submenu when it is not.
    int command;
    const char* text;
    std::vector<Item> submenu = {};
};

const Item separator{0, nullptr};

} // namespace

ContextMenus::ContextMenus(QWidget* parent) : QObject(parent) {
    // Each menu is parented to the given widget, which owns it.
    const auto build = [this, parent](const std::vector<Item>& items) {
        auto* menu = new QMenu(parent);
        // Recursion goes through `self` because a lambda cannot name itself; submenus nest to any
        // depth.
        const auto add = [this](QMenu* into, const Item& item, const auto& self) -> void {
            if (item.command == 0 && !item.text) {
                into->addSeparator();
                return;
            }
            if (item.command == 0) {
                QMenu* sub = into->addMenu(QString::fromLatin1(item.text));
                for (const Item& inner : item.submenu)
                    self(sub, inner, self);
                return;
            }
            QAction* action = into->addAction(QString::fromLatin1(item.text));
            action->setData(item.command);
            const int command = item.command;
            connect(action, &QAction::triggered, this,
                    [this, command] { emit commandTriggered(command); });
        };
        for (const Item& item : items)
            add(menu, item, add);
        return menu;
    };
    // This is the Send To submenu for folders and for several entries; the one-file version adds
    // Send via IR.
    const Item sendToFolder{0,
                            "Send &To",
                            {{CmdArchive, "ZIP/LHA &Archive..."},
                             {CmdCopyTo, "&Copy to..."},
                             {CmdMoveTo, "Mo&ve to..."},
                             {CmdSendShortcutTo, "&Send shortcut to..."}}};
    // This is the one-entry Edit submenu; several entries get one without Copy Name and Copy Path.
    const Item editOne{0,
                       "&Edit",
                       {{CmdCopyName, "Copy &Name"},
                        {CmdCopyPath, "Copy Pat&h"},
                        separator,
                        {CmdSelectAll, "Select &All"},
                        {CmdInvertSelection, "Invert &Selection"}}};
    m_menus[OneFile] = build({{0,
                               "&Open",
                               {{CmdExtract, "&Extract"},
                                {CmdOpen, "&Open"},
                                {CmdParameters, "P&arameters..."},
                                {CmdChooseProgram, "&Choose Program..."}}},
                              separator,
                              {0,
                               "Send &To",
                               {{CmdArchive, "ZIP/LHA &Archive..."},
                                {CmdCopyTo, "&Copy to..."},
                                {CmdMoveTo, "Mo&ve to..."},
                                {CmdSendShortcutTo, "&Send shortcut to..."},
                                {CmdSendIr, "Send via &IR..."}}},
                              editOne,
                              separator,
                              {CmdCut, "Cu&t"},
                              {CmdCopy, "&Copy"},
                              separator,
                              {CmdShortcut, "&Shortcut"},
                              {CmdDelete, "&Delete"},
                              {CmdRename, "Rena&me"},
                              separator,
                              {CmdProperties, "P&roperties..."}});
    const std::vector<Item> folderItems = {Item{CmdOpen, "&Open"},
                                           separator,
                                           sendToFolder,
                                           editOne,
                                           separator,
                                           Item{CmdCut, "Cu&t"},
                                           Item{CmdCopy, "&Copy"},
                                           separator,
                                           Item{CmdShortcut, "&Shortcut"},
                                           Item{CmdDelete, "&Delete"},
                                           Item{CmdRename, "Rena&me"},
                                           separator,
                                           Item{CmdProperties, "P&roperties..."}};
    // The folder and tree pop-ups share one table but are separate menus, so their states are set
    // apart.
    m_menus[OneFolder] = build(folderItems);
    m_menus[Tree] = build(folderItems);
    m_menus[Several] = build(
        {sendToFolder,
         {0, "&Edit", {{CmdSelectAll, "Select &All"}, {CmdInvertSelection, "Invert &Selection"}}},
         separator,
         {CmdCut, "Cu&t"},
         {CmdCopy, "&Copy"},
         separator,
         {CmdShortcut, "&Shortcut"},
         {CmdDelete, "&Delete"},
         separator,
         {CmdProperties, "P&roperties..."}});
    m_menus[Background] = build({{0,
                                  "Arrange &Icons by",
                                  {{CmdSortName, "&Name"},
                                   {CmdSortType, "&Type"},
                                   {CmdSortSize, "&Size"},
                                   {CmdSortDate, "&Date"},
                                   separator,
                                   {CmdSortReverse, "&Reverse"}}},
                                 {CmdRefresh, "R&efresh"},
                                 separator,
                                 {CmdNewFolder, "&New Folder"},
                                 separator,
                                 {CmdPaste, "&Paste"},
                                 {CmdPasteShortcut, "Pa&ste Shortcut"},
                                 separator,
                                 {CmdSelectAll, "Select &All"},
                                 separator,
                                 {CmdProperties, "P&roperties..."}});
    // The first item of the background pop-up is the Arrange submenu. Its sort items are made
    // checkable, separator excepted, so SetSortChecks can show a mark there.
    for (QAction* sortItem : m_menus[Background]->actions().first()->menu()->actions())
        sortItem->setCheckable(!sortItem->isSeparator());
    // Drop items are not connected; askDrop reads their data instead.
    m_menus[Drop] = new QMenu(parent);
    for (const auto& [choice, text] :
         {std::pair{CmdDropCopy, "&Copy"}, std::pair{CmdDropMove, "&Move"},
          std::pair{CmdDropShortcut, "&Shortcut"}})
        m_menus[Drop]->addAction(QString::fromLatin1(text))->setData(int(choice));
    m_menus[Drop]->addSeparator();
    m_menus[Drop]->addAction(QStringLiteral("Cancel"))->setData(int(CmdDropCancel));
    // Index 2 of the one-file pop-up is Send To, after the Open submenu and a separator;
    // reordering that table must keep this in step.
    m_fileSendTo = m_menus[OneFile]->actions()[2]->menu();
}

// The menu pointer is captured when sink() runs, so the returned Sink stays bound to that one
// pop-up.
CommandStates::Sink ContextMenus::sink(Popup popup) {
    // Every item of the pop-up and its submenus with that command.
    const auto forEach = [menu = m_menus[popup]](int command, const auto& apply) {
        const auto visit = [&](QMenu* in, const auto& self) -> void {
            for (QAction* action : in->actions()) {
                // An action that opens a submenu is searched into, never matched itself.
                if (action->menu())
                    self(action->menu(), self);
                else if (action->data().toInt() == command)
                    apply(action);
            }
        };
        visit(menu, visit);
    };
    return {[forEach](int command, bool enabled) {
                forEach(command, [enabled](QAction* action) { action->setEnabled(enabled); });
            },
            [forEach](int command, bool checked) {
                forEach(command, [checked](QAction* action) { action->setChecked(checked); });
            }};
}

void ContextMenus::setPreferredApps(const QStringList& labels) {
    // Earlier items and their separator are deleted first, so a second call replaces the list
    // instead of adding to it.
    qDeleteAll(std::exchange(m_preferredAppItems, {}));
    delete std::exchange(m_preferredAppSeparator, nullptr);
    // With no labels, there is no separator.
    if (labels.isEmpty())
        return;
    m_preferredAppSeparator = m_fileSendTo->addSeparator();
    for (int index = 0; index < labels.size(); ++index) {
        QAction* item = m_fileSendTo->addAction(menuLabel(labels[index]));
        // Items take CmdPreferredAppFirst plus their index, the same numbers CommandStates walks
        // for its preferred-app count.
        const int command = CmdPreferredAppFirst + index;
        item->setData(command);
        connect(item, &QAction::triggered, this,
                [this, command] { emit commandTriggered(command); });
        m_preferredAppItems.append(item);
    }
}

int ContextMenus::askDrop(const QPoint& globalPos) {
    QAction* chosen = m_menus[Drop]->exec(globalPos);
    // Closing the pop-up without a choice returns null, which counts as Cancel.
    return chosen ? chosen->data().toInt() : int(CmdDropCancel);
}
