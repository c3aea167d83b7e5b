#pragma once

#include "common/archiverresult.h"

#include <QByteArray>

struct archive;

// Reads archives of one format through libarchive.
using EnableArchiveFormat = int (*)(struct archive*);

// Extracts every entry of the archive into the host folder `hostTarget`,
// keeping stored folders. Two passes: the first checks every entry and
// refuses the whole archive, before anything is written, when an entry has an
// absolute path or a ".." component, a link points outside the target, an
// entry would be written through a file or link of the archive, or anything
// the archive holds already exists in the target (existing files are never
// replaced; existing folders are merged into). The second writes each file
// beside its place and moves it there only once its bytes are complete and
// checked, without ever following a link, so nothing lands outside the target.
// When the headers cannot be read as they are (names in a character set the
// reader does not take), the archive is read once more with `fallbackOptions`
// (libarchive reader options), if given.
ArchiverResult extractArchive(EnableArchiveFormat enableFormat, const char* fallbackOptions,
                              const QByteArray& hostArchive, const QByteArray& hostTarget);
