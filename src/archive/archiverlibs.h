#pragma once

// Which archiver libraries were found at start; not looked at again later.
// A format is 1 for LHA and 2 for ZIP.
struct ArchiverLibs {
    bool lha = false;
    bool zip = false;

    // Tries to load each library, LHA then ZIP, and frees it at once.
    static ArchiverLibs find();

    // Any format number other than 1 stands for ZIP, as the menus take it.
    bool HasArchiver(int format) const { return format == 1 ? lha : zip; }
    bool AnyArchiver() const { return lha || zip; }
};
