#pragma once

#include "fileops/fileopentry.h"

#include <cstdint>
#include <span>

// The steps a copy, move or delete of `entries` can take: 1 for every file
// and 1 for every folder, whole trees included.
int CountEntries(std::span<const FileOpEntry> entries);

// What the trees of some entries hold. Every folder counts itself; every
// entry that is no folder to walk into (a link included) counts as a file;
// the bytes are those of the regular files, never of a link's target.
struct EntryTally {
    std::int64_t folders = 0;
    std::int64_t files = 0;
    std::uint64_t bytes = 0;
};
EntryTally CountContents(std::span<const FileOpEntry> entries);
// The tree of one folder, the folder itself included ("" is the device root).
EntryTally CountTree(const QString& folder);
