#pragma once

#include <QString>

#include <vector>

// A program (or folder) the user gathered in the preferred-application
// folder, offered in the Send To menus.
struct PreferredApp {
    QString label;   // the file name without its extension
    QString program; // what to start: the program, or a shortcut's target; may be empty
};

constexpr int maxPreferredApps = 10;

// The ".exe" and ".lnk" files of `folder`, by name, at most ten. A
// shortcut's target written as a quoted path with arguments gives the path
// alone.
std::vector<PreferredApp> readPreferredApps(const QString& folder);
