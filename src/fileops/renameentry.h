#pragma once

#include <QString>

#include <optional>

class FolderTree;
class FolderView;
class QWidget;

// The end of an in-place edit of a list row: renames the entry on disk when
// the text is a good name. `text` is nothing when the edit was cancelled.
// Returns whether the row now carries the new name. A refused or empty name
// is explained and the editor opens again with the text typed.
bool RenameListEntry(FolderView& view, FolderTree* tree, QWidget* mainWindow, int row,
                     const std::optional<QString>& text);
