#pragma once

#include <QString>

// What tells the two archive formats apart.
struct ArchiveFormat {
    int number;             // 1 LHA, 2 ZIP
    QString library;        // "unlha.dll", "unzip.dll"
    const char* entryPoint; // "Unlha", "UnZip"
    QString extension;      // ".LZH", ".ZIP"
    QString filterName;     // the save dialog's filter
    QString filterPattern;
    QString defaultExtension; // "lzh", "zip"
    QString missingMessage;   // shown when the library cannot be loaded
};

// The format of that number; any number other than 1 is ZIP.
const ArchiveFormat& archiveFormat(int number);
