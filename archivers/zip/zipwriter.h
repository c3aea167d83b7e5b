#pragma once

#include "common/archiverresult.h"
#include "common/sourcewalk.h"

#include <vector>

// Writes the entries as a ZIP archive (deflate, level 6) to the open file
// `fd`: folders as folder entries, links as links with their targets.
ArchiverResult writeZip(int fd, const std::vector<SourceEntry>& entries);
