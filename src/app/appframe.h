#pragma once

#include "app/appsettings.h"
#include "platform/singleinstance.h"
#include "view/folderview.h"

#include <QMainWindow>

#include <optional>

class Registry;
class StatusBar;

// The main window: owns the panes and the status bar, routes what reaches it
// and saves the settings when it closes.
class AppFrame : public QMainWindow {
    Q_OBJECT
public:
    AppFrame(Registry& registry, const AppSettings& settings, std::optional<QString> startPath);
    ~AppFrame() override;

    // Creates the children in order, shows the window and lists the first folder.
    void createPanes();
    // A message from another instance of the program; answers 0.
    std::uint32_t handleInstanceMessage(const InstanceMessage& message);

    AppSettings& settings() { return m_settings; }
    FolderView& folderView() { return m_folderView; }
    StatusBar* statusBarPane() const { return m_statusBar; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Registry& m_registry;
    AppSettings m_settings;
    std::optional<QString> m_startPath;
    StatusBar* m_statusBar = nullptr;
    FolderView m_folderView;
    bool m_saved = false;
};
