#pragma once

#include <QStringList>

class FolderView;

// The names of the list's rows, in order, and of the selected ones.
QStringList rowNames(FolderView& view);
QStringList selectedNames(FolderView& view);
