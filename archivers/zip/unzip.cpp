// The ZIP archiver library: reads and writes ZIP archives through libarchive.

#include "archiverabi.h"
#include "common/archiverrun.h"
#include "zip/zipwriter.h"

#include <archive.h>

TOLVANE_ARCHIVER_EXPORT int UnZip(void* /*window*/, const char16_t* commandLine, char16_t* output,
                                  std::uint32_t outputBytes) {
    static const ArchiverFormat zip{archive_read_support_format_zip, nullptr, writeZip};
    return runArchiver(zip, commandLine, output, outputBytes);
}
