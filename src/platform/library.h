#pragma once

#include <QLibrary>
#include <QString>

#include <memory>

// A library of the program's own, loaded by the device's name for it
// ("unzip.dll" is libunzip.so) from the program's library folder: the
// folder named by TOLVANE_LIBRARY_PATH when set, else "lib" beside the
// program's folder (the build tree) or "lib/tolvane" there (an install).
// Freed when the object goes.
class Library {
public:
    // Nothing when no such library can be loaded.
    static std::unique_ptr<Library> load(const QString& deviceName);
    ~Library();

    // The exported function of that name, or null.
    QFunctionPointer resolve(const char* symbol);

private:
    Library() = default;
    QLibrary m_library;
};
