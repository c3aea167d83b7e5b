#pragma once

#include "platform/filetime.h"

#include <QString>

#include <cstdint>
#include <list>

// One entry found by the search, as the search saw it.
struct FoundEntry {
    QString folder;
    QString name;
    std::uint32_t attributes = 0;
    FileTime time = 0;
    std::uint32_t size = 0;
};

// The search results shown under "File Search", in the order found.
using SearchResultList = std::list<FoundEntry>;
