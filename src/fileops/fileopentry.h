#pragma once

#include "view/fileitem.h"

#include <QString>

#include <cstdint>

// One selected entry handed to a file operation.
struct FileOpEntry {
    std::int32_t row = 0; // the entry's row in the list when the selection was taken
    ItemKind kind = File; // never ParentLink
    QString folder;       // the folder holding it (for search results: where it was found)
    QString name;
    std::int32_t done = 0; // set to 1 by the delete engine once the entry is gone
};
