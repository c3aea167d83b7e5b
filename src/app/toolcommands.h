#pragma once

#include <QString>

class FolderView;
class QWidget;
class Registry;

// The Tools menu's commands that reach outside the file manager.
namespace ToolCommands {

// Connects a network drive once the network folder is enabled; a connection
// made lists the folder again.
void NetworkConnect(Registry& registry, FolderView& view, QWidget* mainWindow);
// Disconnects a network drive; the view then shows the nearest folder that
// is still there, with the tree and the folder-built menus read again.
void NetworkDisconnect(FolderView& view, QWidget* mainWindow);

// The infrared receiver: "beam.exe" when the device has "\Windows\beam.exe",
// otherwise "irsquirt.exe".
QString irReceiveProgram();
// Opens one of the device's own programs or documents of the Windows
// folder; where the device has none, nothing happens.
void StartSystemProgram(Registry& registry, const QString& fileName, const QString& windowsFolder);

} // namespace ToolCommands
