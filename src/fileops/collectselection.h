#pragma once

#include "fileops/fileopentry.h"

#include <vector>

class FolderView;

// The entries selected in the list, in ascending row order, without the ".."
// row. Empty when nothing else is selected: the caller then does nothing.
std::vector<FileOpEntry> CollectSelection(FolderView& view);
