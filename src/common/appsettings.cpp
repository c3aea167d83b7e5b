/*
 * Moves AppSettings to and from the values of the settings key, and records the program's path
 * under the program key. Loading goes field by field through SettingsValues, so a value that is
 * missing or does not fit leaves the field's default in place. After loading, sizes are clamped
 * and display names are derived from the paths. Saving writes every stored field inside one
 * registry transaction.
 */
#include "common/appsettings.h"

#include "common/settingsvalues.h"
#include "platform/devicepath.h"
#include "platform/registry.h"

#include <algorithm>

using namespace SettingsValues;

void loadAppSettings(Registry& registry, AppSettings& s) {
    const auto key = registry.createKey(RegRoot::CurrentUser, SettingsKeys::settings);
    // When the key can be neither opened nor created, every field keeps the value it came in with.
    if (!key)
        return;
    Registry& r = registry;
    load(r, *key, QStringLiteral("TreeViewWidth"), s.TreeViewWidth);
    load(r, *key, QStringLiteral("TreeViewHeight"), s.TreeViewHeight);
    load(r, *key, QStringLiteral("ShowStatusWnd"), s.ShowStatusWnd);
    load(r, *key, QStringLiteral("ShowFolder"), s.ShowFolder);
    load(r, *key, QStringLiteral("ViewSide"), s.ViewSide);
    load(r, *key, QStringLiteral("DragDrop"), s.DragDrop);
    load(r, *key, QStringLiteral("CheckQAdd"), s.CheckQAdd);
    load(r, *key, QStringLiteral("OverLapped"), s.OverLapped);
    load(r, *key, QStringLiteral("ContextMenu"), s.ContextMenu);
    load(r, *key, QStringLiteral("FontChange"), s.FontChange);
    load(r, *key, QStringLiteral("FontSize"), s.FontSize);
    load(r, *key, QStringLiteral("FontName"), s.FontName, fontNameChars);
    load(r, *key, QStringLiteral("FavoritesPath"), s.FavoritesPath, pathChars);
    load(r, *key, QStringLiteral("DesktopPath"), s.DesktopPath, pathChars);
    load(r, *key, QStringLiteral("StartMenuPath"), s.StartMenuPath, pathChars);
    load(r, *key, QStringLiteral("NetworkPath"), s.NetworkPath, pathChars);

    const bool myDocumentsRead =
        load(r, *key, QStringLiteral("MyDocumentPath"), s.MyDocumentPath, pathChars);
    const bool sendAppRead = load(r, *key, QStringLiteral("SendAppPath"), s.SendAppPath, pathChars);

    // Clamping runs after all loads, so the ranges hold whatever was stored: a width of 70000
    // becomes 32767, a negative height becomes 0, and a font size of 0 becomes 1.
    s.TreeViewWidth = std::clamp(s.TreeViewWidth, 0, maxScreenExtent);
    s.TreeViewHeight = std::clamp(s.TreeViewHeight, 0, maxScreenExtent);
    s.FontSize = std::clamp(s.FontSize, minFontSize, maxFontSize);

    // Only a path that was actually read and is not empty replaces the name; otherwise
    // MyDocumentsName keeps what it had.
    if (myDocumentsRead && !s.MyDocumentPath.isEmpty())
        s.MyDocumentsName = DevicePath::lastComponent(s.MyDocumentPath);
    if (sendAppRead && !s.StartMenuPath.isEmpty())
        s.StartMenuName = DevicePath::lastComponent(s.StartMenuPath);
    // NetworkName keeps the name of the default network path.
}

void saveAppSettings(Registry& registry, const AppSettings& s) {
    const auto key = registry.createKey(RegRoot::CurrentUser, SettingsKeys::settings);
    if (!key)
        return;
    Registry& r = registry;
    // Each number is written as a DWORD and each path as a string, under the same names that
    // loadAppSettings reads.
    r.transaction([&] {
        saveDword(r, *key, QStringLiteral("TreeViewWidth"), s.TreeViewWidth);
        saveDword(r, *key, QStringLiteral("TreeViewHeight"), s.TreeViewHeight);
        saveDword(r, *key, QStringLiteral("ShowStatusWnd"), s.ShowStatusWnd);
        saveDword(r, *key, QStringLiteral("ShowFolder"), s.ShowFolder);
        saveDword(r, *key, QStringLiteral("ViewSide"), s.ViewSide);
        saveDword(r, *key, QStringLiteral("DragDrop"), s.DragDrop);
        saveDword(r, *key, QStringLiteral("CheckQAdd"), s.CheckQAdd);
        saveDword(r, *key, QStringLiteral("OverLapped"), s.OverLapped);
        saveDword(r, *key, QStringLiteral("ContextMenu"), s.ContextMenu);
        saveDword(r, *key, QStringLiteral("FontChange"), s.FontChange);
        saveDword(r, *key, QStringLiteral("FontSize"), s.FontSize);
        saveString(r, *key, QStringLiteral("FontName"), s.FontName);
        saveString(r, *key, QStringLiteral("FavoritesPath"), s.FavoritesPath);
        saveString(r, *key, QStringLiteral("DesktopPath"), s.DesktopPath);
        saveString(r, *key, QStringLiteral("StartMenuPath"), s.StartMenuPath);
        saveString(r, *key, QStringLiteral("MyDocumentPath"), s.MyDocumentPath);
        saveString(r, *key, QStringLiteral("NetworkPath"), s.NetworkPath);
        saveString(r, *key, QStringLiteral("SendAppPath"), s.SendAppPath);
        return true;
    });
}

void recordProgramPath(Registry& registry, const QString& programFile) {
    // The path is written under the program key, one level above the settings key.
    const auto key = registry.createKey(RegRoot::CurrentUser, SettingsKeys::program);
    if (!key)
        return;
    // A 260-character buffer, zero-padded, is the stored data.
    QByteArray data = Registry::encodeString(programFile.left(pathChars - 1));
    // left(pathChars - 1) keeps at most 259 characters, one fewer than the field holds. resize
    // then pads the encoded bytes with zeros up to pathChars * 2 = 520 bytes.
    data.resize(pathChars * 2, '\0');
    registry.writeValue(*key, QStringLiteral("Path"), REG_SZ, data);
}
