#pragma once

#include <QString>

class FolderView;
class QWidget;

// The name tried at `attempt` (1 to newFolderAttempts): "New Folder",
// "New Folder(2)", ...
constexpr int newFolderAttempts = 4096;
QString newFolderName(int attempt);

// Creates the first free folder of the series in the folder shown, lists the
// folder again and opens the name's editor on the new row. Says so when no
// name of the series could be created.
void NewFolder(FolderView& view, QWidget* mainWindow);
