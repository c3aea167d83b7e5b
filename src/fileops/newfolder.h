#pragma once

#include <QString>

class FolderView;
class QWidget;

// How many names of the series (newFolderName) New Folder tries.
constexpr int newFolderAttempts = 4096;

// Creates the first free folder of the series in the folder shown, lists the
// folder again and opens the name's editor on the new row. Says so when no
// name of the series could be created.
void NewFolder(FolderView& view, QWidget* mainWindow);
