// The pop-up menus of the list and the tree: which one, and the states of its
// items, follow from what is selected where.

#include "app/appframe.h"
#include "bands/contextmenus.h"
#include "common/commandids.h"
#include "fileops/collectselection.h"
#include "tree/foldertree.h"
#include "view/folderlistwindow.h"

#include <QAbstractItemView>
#include <QMenu>

// Both the list and the tree menus get the archiver availability and the archive format before
// their own states.
void AppFrame::preparePopupStates(CommandStates& states) {
    const ArchiverLibs& archivers = m_folderView.archivers();
    states.setArchivers(archivers.lha, archivers.zip);
    states.setArchiveFormat(m_folderView.settings().view.ArchiveFormat);
}

void AppFrame::ShowListMenu(const QPoint& listPoint) {
    QAbstractItemView* list = m_folderView.window()->currentView();
    // The point is in the viewport coordinates of the list's current view, and exec needs global
    // ones.
    const QPoint at = list->viewport()->mapToGlobal(listPoint);
    const int count = int(CollectSelection(m_folderView).size());
    const QString& path = m_folderView.currentPath();
    ContextMenus::Popup popup;
    if (count == 1) {
        const int row = m_folderView.firstSelectedRow();
        // With one entry, File picks the file menu; any other kind gets the folder menu.
        popup = m_folderView.model().item(row).kind == File ? ContextMenus::OneFile
                                                            : ContextMenus::OneFolder;
    } else if (count >= 2) {
        popup = ContextMenus::Several;
    } else if (m_folderView.selection().hasSelection()) {
        // The selection holds nothing CollectSelection counts, only the ".." row, so no menu
        // opens.
        return; // only the ".." row
    } else {
        popup = ContextMenus::Background;
    }
    // The states set below go through this sink to the chosen menu's items.
    CommandStates::Sink sink = m_popups->sink(popup);
    CommandStates states(sink);
    preparePopupStates(states);
    if (popup == ContextMenus::Background) {
        const ViewSettings& view = m_folderView.settings().view;
        states.SetSortChecks(view.SortKey, view.SortAscending != 0);
        // Paste is enabled only when the clipboard holds entries.
        states.SetPasteEnabled(m_clipboard.count() > 0, true);
        // At the root the path is empty, so Properties is disabled there.
        sink.setEnabled(CmdProperties, !path.isEmpty());
        sink.setEnabled(CmdNewFolder, true);
    } else {
        sink.setEnabled(CmdShortcut, true);
        states.UpdateArchiveItems();
    }
    // This applies to every list pop-up, after the menu's own states are set.
    states.UpdateForSearchFolder(path);
    m_popups->menu(popup)->exec(at);
}

void AppFrame::ShowTreeMenu(const QPoint& treePoint, bool selectIt) {
    QTreeWidgetItem* item = m_tree->itemAt(treePoint);
    if (!item)
        return;
    // From a click the item becomes current first, so the commands act on it. From the keyboard it
    // is already current.
    if (selectIt)
        m_tree->setCurrentItem(item);
    // The search results item gets no menu, though a click still makes it current.
    if (item == m_tree->searchItem())
        return;
    CommandStates states(m_popups->sink(ContextMenus::Tree));
    preparePopupStates(states);
    states.UpdateArchiveItems();
    m_popups->menu(ContextMenus::Tree)->exec(m_tree->viewport()->mapToGlobal(treePoint));
}

void AppFrame::showMenuFromKeyboard(FocusPane pane) {
    if (pane == FocusPane::Tree) {
        QTreeWidgetItem* item = m_tree->currentItem();
        ShowTreeMenu(item ? m_tree->visualItemRect(item).center() : QPoint(), false);
        return;
    }
    QAbstractItemView* list = m_folderView.window()->currentView();
    const int row = m_folderView.firstSelectedRow();
    QPoint at;
    // With no selected row the point stays at the view's origin. ShowListMenu then chooses the
    // menu by the selection count.
    if (row >= 0)
        at = list->visualRect(m_folderView.model().index(row, 0)).center();
    ShowListMenu(at);
}
