#pragma once

#include "fileops/fileopentry.h"

#include <span>

// The steps a copy, move or delete of `entries` can take: 1 for every file
// and 1 for every folder, whole trees included.
int CountEntries(std::span<const FileOpEntry> entries);
