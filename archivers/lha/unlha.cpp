// The LHA archiver library: reads LHA archives through libarchive and writes
// them with our own -lh5- encoder.

#include "archiverabi.h"
#include "common/archiverrun.h"
#include "lha/lhawriter.h"

#include <archive.h>

namespace {

ArchiverResult writeWithDefaults(int fd, const std::vector<SourceEntry>& entries) {
    return writeLha(fd, entries);
}

} // namespace

TOLVANE_ARCHIVER_EXPORT int Unlha(void* /*window*/, const char16_t* commandLine, char16_t* output,
                                  std::uint32_t outputBytes) {
    // Names that are no Shift JIS, from archivers on other systems, are read
    // byte for byte as Latin-1 rather than refused.
    static const ArchiverFormat lha{archive_read_support_format_lha, "lha:hdrcharset=ISO-8859-1",
                                    writeWithDefaults};
    return runArchiver(lha, commandLine, output, outputBytes);
}
