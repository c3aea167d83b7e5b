#pragma once

#include "fileops/fileopentry.h"

#include <QString>

#include <cstdint>
#include <functional>

// How the engines walk folder trees: a symbolic link is one entry of its own,
// copied, moved or deleted as a link and never followed, so no walk reaches
// past the selection.
namespace EntryWalk {

// Whether the entry at `path` is a folder to walk into (not a link to one,
// which the list shows as a folder).
bool isWalkableFolder(const FileOpEntry& entry, const QString& path);

// Calls `child` with the name of every entry in `folder` and whether it is a
// folder to walk into, until `child` returns false. False when the folder
// cannot be read.
bool forEachChild(const QString& folder,
                  const std::function<bool(const QString& name, bool isFolder)>& child);

// The same with the size of every child that is a file to walk past: a
// regular file's bytes, 0 for a link (whose target is never looked at) and
// for any other entry.
bool forEachChildSized(
    const QString& folder,
    const std::function<bool(const QString& name, bool isFolder, std::uint64_t size)>& child);

} // namespace EntryWalk
