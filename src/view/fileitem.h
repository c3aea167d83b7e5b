#pragma once

#include "platform/filetime.h"

#include <QString>

#include <cstdint>

enum ItemKind : std::int32_t { ParentLink = 0, Folder = 1, File = 2 };

// One entry of the folder list. The four texts are built the first time the
// list asks for them and kept until the list is cleared.
struct FileItem {
    QString folder; // the folder holding the entry ("" for entries of the root)
    QString name;
    FileTime time = 0; // files: local last-write time; folders: creation time as reported
    std::uint32_t size = 0;
    ItemKind kind = File;
    std::uint32_t attributes = 0;
    std::int32_t iconIndex = -1; // -1: ask the icon cache
    bool cut = false;            // taken by Cut: shown dimmed until listed again

    QString displayName;
    QString sizeText;
    QString typeText;
    QString dateText;
};
