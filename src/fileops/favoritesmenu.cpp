/*
 * Keeps the Favorites submenu in step with the favorites folder. BuildFavorites rereads the folder
 * and appends a separator, submenus and shared command actions. It records every top-level
 * addition in m_added, so ClearFavorites takes out exactly those. m_paths maps a favorite number
 * to the file OpenFavorite opens. setMenu must come first; without a menu nothing is built.
 */
#include "fileops/favoritesmenu.h"

#include "bands/commandactions.h"
#include "common/appsettings.h"
#include "common/commandids.h"
#include "common/menulabel.h"
#include "fileops/favoritesfolder.h"
#include "fileops/fileclipboard.h"
#include "fileops/makeshortcut.h"
#include "platform/waitcursor.h"
#include "shell/openfile.h"
#include "tree/foldertree.h"
#include "view/folderview.h"

#include <QAction>
#include <QMenu>

FavoritesMenu::FavoritesMenu(FolderView& view, FileClipboard& clipboard, const AppSettings& app)
    : m_view(view), m_clipboard(clipboard), m_app(app) {}

void FavoritesMenu::setMenu(QMenu* favorites, CommandActions& actions) {
    m_menu = favorites;
    m_actions = &actions;
}

void FavoritesMenu::BuildFavorites() {
    // Cleared before the check on m_menu, so a rebuild never leaves the old entries behind.
    ClearFavorites();
    if (!m_menu)
        return;
    Favorites favorites;
    {
        WaitCursor wait;
        favorites = readFavorites(m_app.FavoritesPath);
    }
    if (!favorites.hasEntries)
        return;
    m_paths = favorites.paths;
    m_added.append(m_menu->addSeparator());
    // Counting the actions before filling lets the new top-level ones be picked out afterwards,
    // leaving the menu's fixed commands alone.
    const qsizetype before = m_menu->actions().size();
    fillMenu(m_menu, favorites.top);
    m_added.append(m_menu->actions().mid(before));
}

void FavoritesMenu::fillMenu(QMenu* menu, const FavoritesFolder& folder) {
    for (const FavoritesFolder& sub : folder.folders) {
        // Owned by the menu it sits in, so it goes with it.
        auto* submenu = new QMenu(menuLabel(sub.name), menu);
        fillMenu(submenu, sub);
        menu->addMenu(submenu);
    }
    for (const FavoriteItem& item : folder.items) {
        // The action is the shared command for this favorite number, so only its text is set here.
        QAction* action = m_actions->action(CmdFavoriteFirst + item.index);
        action->setText(menuLabel(item.label));
        menu->addAction(action);
    }
}

void FavoritesMenu::ClearFavorites() {
    for (QAction* action : std::exchange(m_added, {})) {
        m_menu->removeAction(action);
        // A submenu takes its own submenus and items out with it; the items
        // themselves are the shared command actions and stay.
        if (QMenu* submenu = action->menu())
            delete submenu;
        else if (action->isSeparator())
            delete action;
    }
    m_paths.clear();
}

void FavoritesMenu::OpenFavorite(int n) {
    // A number outside the current paths does nothing.
    if (n < 0 || n >= m_paths.size())
        return;
    OpenFile(m_view, m_paths[n], m_app.WindowsFolder, {});
}

void FavoritesMenu::AddFavorites(bool treeFocused) {
    // With no selection in the list, the folder is shown alone through showSingle so that
    // CopySelection takes it, and it is then listed again.
    if (treeFocused || m_view.selection().selectedRows().isEmpty()) {
        // The tree's folder, normally the one shown, is what is taken.
        const QString folder = m_tree ? m_tree->SelectedPath() : m_view.currentPath();
        m_view.selection().clearSelection();
        m_view.showSingle(folder);
        m_clipboard.CopySelection();
        m_view.list(folder, 0);
    } else {
        m_clipboard.CopySelection();
    }
    {
        WaitCursor wait;
        for (const FileOpEntry& entry : m_clipboard.entries())
            MakeShortcut(m_view.settings(), m_app.FavoritesPath, entry.folder, entry.name);
    }
    m_view.selection().clearSelection();
    // Shown in the list, the favorites folder shows its new shortcuts at once.
    if (m_view.currentPath() == m_app.FavoritesPath)
        m_view.list(m_view.currentPath(), 0);
    // Rebuilt last, so the new shortcuts appear in the menu.
    BuildFavorites();
}

void FavoritesMenu::OrganizeFavorites() {
    // Shows the favorites folder in the list for editing, then rebuilds the menu from it.
    m_view.goToPath(m_app.FavoritesPath);
    BuildFavorites();
}
