#pragma once

#include "fileops/fileopentry.h"
#include "platform/fileattributes.h"

#include <QString>

#include <cstdint>
#include <vector>

// The working object of one property sheet: what it shows and what its
// pages edit, read by applying once the sheet was closed with OK.
struct PropsContext {
    QString folder; // the folder holding the entries ("" for the root)
    std::vector<FileOpEntry> entries;
    bool root = false; // the device root, shown under its display name

    // The general page's check boxes edit `attributes`.
    std::uint32_t attributes = INVALID_FILE_ATTRIBUTES;
    std::uint32_t initialAttributes = INVALID_FILE_ATTRIBUTES;
    // The name field's text; once applied, the name the entry has now.
    QString newName;
    QString oldTarget; // a shortcut's target as read
    QString newTarget; // the target field's text

    // The selected entries, held by the first one's folder.
    static PropsContext ofSelection(std::vector<FileOpEntry> entries);
    // A folder shown in the list, as a folder entry of its parent.
    static PropsContext ofFolder(const QString& path);
    static PropsContext ofRoot();

    // The device path of one of the entries ("" for the root).
    QString pathOf(const FileOpEntry& entry) const;
};

// Which sheet a context gets.
enum class SheetKind { None, Folder, File, Shortcut, Several };
SheetKind sheetKindOf(const PropsContext& context);
