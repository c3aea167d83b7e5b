#pragma once

#include <QString>

class FolderView;
class QWidget;

// The File Search command: the search dialog over the folder shown; a search
// started there replaces the view's results, which it then lists.
void FileSearch(FolderView& view, QWidget* mainWindow, const QString& myDocumentsName);
