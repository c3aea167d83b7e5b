/*
 * Fills the system folder paths with fixed device paths. Three display names are then taken from
 * the last component of their paths, so "\My Documents" gives "My Documents".
 */
#include "app/systemfolders.h"

#include "common/appsettings.h"
#include "platform/devicepath.h"

void setDefaultPaths(AppSettings& s) {
    s.WindowsFolder = QStringLiteral("\\Windows");
    s.NetworkPath = QStringLiteral("\\Network");
    s.MyDocumentPath = QStringLiteral("\\My Documents");
    s.StartMenuPath = QStringLiteral("\\Windows\\Start Menu");
    s.FavoritesPath = QStringLiteral("\\Windows\\Favorites");
    s.DesktopPath = QStringLiteral("\\Windows\\Desktop");
    s.SendAppPath = QStringLiteral("\\Windows\\SendTo");
    // The names are derived after the paths are set, so they follow the paths.
    s.NetworkName = DevicePath::lastComponent(s.NetworkPath);
    s.MyDocumentsName = DevicePath::lastComponent(s.MyDocumentPath);
    s.StartMenuName = DevicePath::lastComponent(s.StartMenuPath);
}
