#pragma once

#include <QString>

#include <cstdint>

class Registry;

// The settings held by the application object. Stored ones are named after
// their registry values under the settings key.
struct AppSettings {
    std::int32_t TreeViewWidth = 200;
    std::int32_t TreeViewHeight = 0;
    std::int32_t ShowStatusWnd = 1;
    std::int32_t ShowFolder = 1;
    std::int32_t ViewSide = 1;
    std::int32_t DragDrop = 1;
    std::int32_t CheckQAdd = 1;
    std::int32_t OverLapped = 0;
    std::int32_t ContextMenu = 0;
    std::int32_t FontChange = 0;
    std::int32_t FontSize = 12;
    QString FontName;
    QString FavoritesPath;
    QString DesktopPath;
    QString StartMenuPath;
    QString NetworkPath;
    QString MyDocumentPath;
    QString SendAppPath;

    // Not stored.
    QString WindowsFolder;
    QString NetworkName;
    QString MyDocumentsName;
    QString StartMenuName;
};

namespace SettingsKeys {
inline const QString settings = QStringLiteral("Software\\Marrowby\\Tolvane+\\Settings");
inline const QString program = QStringLiteral("Software\\Marrowby\\Tolvane+");
} // namespace SettingsKeys

// Stored sizes may hold anything; they are clamped on load to what a screen can
// show, so that the layout's sums and the font's size cannot overflow.
constexpr std::int32_t maxScreenExtent = 32767; // pixels: a tree or band size
constexpr std::int32_t minFontSize = 1;         // points
constexpr std::int32_t maxFontSize = 1638;

// Field sizes in characters, terminator included.
constexpr int fontNameChars = 128;
constexpr int pathChars = 260;

void loadAppSettings(Registry& registry, AppSettings& settings);
void saveAppSettings(Registry& registry, const AppSettings& settings);
// Records the program file's full path under "Path".
void recordProgramPath(Registry& registry, const QString& programFile);
