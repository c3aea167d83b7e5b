#pragma once

#include "common/archiverresult.h"
#include "common/sourcewalk.h"
#include "lha/lh5encoder.h"

#include <vector>

// Writes the entries as an LHA archive to the open file `fd`: level-2
// headers with a header CRC and Unix modes; files compressed with -lh5-, or
// stored (-lh0-) when that would not make them smaller; folders as -lhd-
// entries; links as -lhd- entries named "name|target", as LHA on Unix does.
ArchiverResult writeLha(int fd, const std::vector<SourceEntry>& entries,
                        const Lh5Settings& settings = {});
