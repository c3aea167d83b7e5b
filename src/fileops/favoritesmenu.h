#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CommandActions;
class FileClipboard;
class FolderTree;
class FolderView;
class QAction;
class QMenu;
struct AppSettings;
struct FavoritesFolder;

// The favorites: the shortcut files of the favorites folder and its
// subfolders, shown in the Go menu's "F&avorites" submenu after "&Add" and
// "&Organize", and the commands that add to them, show them and open them.
// Favorite n has command CmdFavoriteFirst + n.
class FavoritesMenu {
public:
    FavoritesMenu(FolderView& view, FileClipboard& clipboard, const AppSettings& app);

    // The "F&avorites" submenu, and the actions its items are made from.
    void setMenu(QMenu* favorites, CommandActions& actions);
    void setTree(FolderTree* tree) { m_tree = tree; }

    // Reads the favorites folder into the submenu, in place of what an
    // earlier build put there.
    void BuildFavorites();
    // Takes out everything BuildFavorites added.
    void ClearFavorites();
    int favCount() const { return int(m_paths.size()); }

    // Opens favorite n as a file the user activated; other numbers do nothing.
    void OpenFavorite(int n);
    // Shortcuts in the favorites folder to the selected entries or, with
    // nothing selected or the tree focused, to the tree's folder.
    void AddFavorites(bool treeFocused);
    // Shows the favorites folder in the folder view.
    void OrganizeFavorites();

private:
    void fillMenu(QMenu* menu, const FavoritesFolder& folder);

    FolderView& m_view;
    FileClipboard& m_clipboard;
    const AppSettings& m_app;
    FolderTree* m_tree = nullptr;
    QMenu* m_menu = nullptr;
    CommandActions* m_actions = nullptr;
    QStringList m_paths;
    QList<QAction*> m_added; // the separator, submenus and items put into m_menu
};
