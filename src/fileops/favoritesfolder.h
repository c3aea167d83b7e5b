#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The favorites as the folder holds them: a tree of subfolders and shortcut
// items, from which the "F&avorites" submenu is made.

// At most this many entries (items and submenus) are made: a favorites
// folder that names a large tree, or one that reaches itself through a link,
// stops there instead of being walked without end, and the items' commands
// stay clear of the standard commands' numbers.
constexpr int maxFavoriteEntries = 1000;

struct FavoriteItem {
    QString label; // the file name without its extension
    int index = 0; // favorite number: its command is CmdFavoriteFirst + index
};

struct FavoritesFolder {
    QString name;                         // the folder's last component
    std::vector<FavoritesFolder> folders; // each made a submenu, before the items
    std::vector<FavoriteItem> items;
};

struct Favorites {
    // Whether the favorites folder had any entry at all: only then does the
    // menu get its separator.
    bool hasEntries = false;
    FavoritesFolder top;
    QStringList paths; // the full path of favorite n at index n
};

// Reads `folder` and its subfolders: in each folder the subfolders first,
// then the files that have an extension. Favorites are numbered in the order
// they are made, so the items inside submenus come before the folder's own.
// A subfolder without any entry is left out; a missing folder gives nothing.
Favorites readFavorites(const QString& folder);
