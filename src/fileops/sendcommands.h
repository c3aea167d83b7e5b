#pragma once

#include "fileops/preferredapps.h"

#include <QString>

#include <optional>
#include <vector>

class FolderTree;
class FolderView;
class QWidget;
class Registry;
struct AppSettings;

// Making shortcuts to the selected entries and sending them elsewhere: to a
// folder the user picks, to the infrared program, or to one of the preferred
// applications, whose table this keeps.
class SendCommands {
public:
    SendCommands(FolderView& view, Registry& registry, const AppSettings& app, QWidget* mainWindow);

    void setTree(FolderTree* tree) { m_tree = tree; }

    // Shortcuts to the selection in the folder shown.
    void ShortcutHere();
    // Shortcuts to the selection in `folder`, or in one the user picks.
    void SendShortcutTo(const std::optional<QString>& folder = std::nullopt);
    void CopyTo() { sendEntries(false); }
    void MoveTo() { sendEntries(true); }
    void SendViaIr();

    // Reads the preferred-application folder again; the menus show the labels.
    const std::vector<PreferredApp>& BuildAppMenu();
    const std::vector<PreferredApp>& preferredApps() const { return m_apps; }
    // Opens the first selected file with preferred application `index`.
    void RunPreferredApp(int index);

private:
    void sendEntries(bool move);

    FolderView& m_view;
    Registry& m_registry;
    const AppSettings& m_app;
    QWidget* m_mainWindow;
    FolderTree* m_tree = nullptr;
    std::vector<PreferredApp> m_apps;
};
