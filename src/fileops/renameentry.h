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

// The end of an in-place edit of the tree's folder `path`: the same rules and
// messages, the root and the search results refused; after a message the
// editor opens again. On success the item takes the new name and the list
// shows the renamed folder.
bool RenameTreeFolder(FolderView& view, FolderTree& tree, QWidget* mainWindow, const QString& path,
                      const std::optional<QString>& text);
