#pragma once

#include "common/archiverresult.h"
#include "common/safeextract.h"
#include "common/sourcewalk.h"

#include <cstdint>
#include <vector>

// What sets one archiver library apart: how its format is read and written.
struct ArchiverFormat {
    EnableArchiveFormat enableReading;
    // Reader options for archives whose names the reader refuses, or null.
    const char* fallbackReadOptions;
    // Writes the entries as a whole archive to the open file `fd`.
    ArchiverResult (*write)(int fd, const std::vector<SourceEntry>& entries);
};

// The whole of an entry point's work: reads the command line
//   a "archive" "base\" "item" "folder\*" ...   (create an archive)
//   e "archive" "target\"                       (extract everything)
// with device paths, does it and reports into the output buffer. A new
// archive is written beside its place and moved there once complete, so a
// failure leaves an existing archive of that name as it was.
int runArchiver(const ArchiverFormat& format, const char16_t* commandLine, char16_t* output,
                std::uint32_t outputBytes);
