#pragma once

#include "archive/archiverlibs.h"

#include <functional>

class Registry;
class QWidget;
struct AppSettings;
struct FolderViewSettings;

// What the options pages edit and whom they tell. The settings change in
// memory only; they are stored when the main window closes.
struct OptionsContext {
    AppSettings& app;
    FolderViewSettings& view;
    ArchiverLibs archivers;
    Registry& registry;
    QWidget* mainWindow;
    // The caller's request to rebuild the icon caches; the Icons page sets it.
    bool& rebuildIcons;
    // Sets the pane font from the font settings at once.
    std::function<void()> applyFont;
    // Reads the favorites folder into the Go menu again.
    std::function<void()> rebuildFavorites;
};
