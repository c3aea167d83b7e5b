#pragma once

#include "common/archiverresult.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <sys/types.h>
#include <vector>

// One entry to be stored in a new archive.
struct SourceEntry {
    enum Kind { File, Folder, Link };
    Kind kind = File;
    QByteArray hostPath;   // where it is read
    QByteArray storedName; // relative to the base folder, "/"-separated
    QByteArray linkTarget; // for a link, as it stands
    std::uint64_t size = 0;
    mode_t mode = 0644;
    std::int64_t mtime = 0; // seconds since 1970
};

struct SourceWalk {
    std::vector<SourceEntry> entries;
    // Names left out because they are neither files, folders nor links.
    QStringList leftOut;
    ArchiverResult result;
};

// Everything the listed host paths name, folders with their whole trees, in
// name order, each stored under its path relative to `hostBase` (an item
// outside the base is stored under its own name). A symbolic link is stored
// as a link and never followed, not even when it was listed itself. An item
// given twice, or inside a listed folder, is stored once.
SourceWalk collectSources(const QByteArray& hostBase, const std::vector<QByteArray>& hostItems);
