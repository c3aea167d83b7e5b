/*
 * Maps a format number to one of two fixed descriptions, LHA and ZIP. Both are function-local
 * statics, built once, so the returned reference stays valid for the rest of the program.
 */
#include "archive/archiveformat.h"

const ArchiveFormat& archiveFormat(int number) {
    static const ArchiveFormat lha{1,
                                   QStringLiteral("unlha.dll"),
                                   "Unlha",
                                   QStringLiteral(".LZH"),
                                   QStringLiteral("LHA Files(*.lzh)"),
                                   QStringLiteral("*.lzh"),
                                   QStringLiteral("lzh"),
                                   QStringLiteral("UNLHA.DLL is not found.")};
    static const ArchiveFormat zip{2,
                                   QStringLiteral("unzip.dll"),
                                   "UnZip",
                                   QStringLiteral(".ZIP"),
                                   QStringLiteral("ZIP Files(*.zip)"),
                                   QStringLiteral("*.zip"),
                                   QStringLiteral("zip"),
                                   QStringLiteral("UNZIP.DLL is not found.")};
    // Only 1 selects LHA; 0, 2 and any other number give ZIP. For example,
    // archiveFormat(0).extension is ".ZIP".
    return number == 1 ? lha : zip;
}
