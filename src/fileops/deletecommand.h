#pragma once

#include <QString>

class FolderTree;
class FolderView;
class QWidget;

// The Delete command on the list's selection: asks, deletes, then takes the
// rows of what went out of the list (the rest stay), lets the tree re-read
// the parent of every deleted folder and recounts the status bar's totals.
void DeleteSelection(FolderView& view, FolderTree* tree, QWidget* mainWindow,
                     const QString& windowsFolder);
