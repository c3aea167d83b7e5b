#pragma once

#include <QString>

struct sqlite3;

// The outcome of opening the registry's database file.
struct RegistryFile {
    sqlite3* db = nullptr;  // open and holding our tables, when usable
    QString problem;        // why not, otherwise
    bool transient = false; // only because another process held the file locked
};

// Opens `file` as our registry. A new or empty file gets our tables, one of
// ours from before files were marked gets marked, and any other database
// (another program's, or ours in another layout) is refused without a byte
// of it changed: such a file is only ever opened read-only.
RegistryFile openRegistryFile(const QString& file);
