/*
 * Turns a device library name into a shared-object file name and loads the first such file found
 * in the library folders. It returns an owning handle whose destructor unloads the library.
 */
#include "platform/library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QStringList libraryFolders() {
    const QByteArray configured = qgetenv("TOLVANE_LIBRARY_PATH");
    if (!configured.isNull())
        return {QString::fromLocal8Bit(configured)};
    const QString programFolder = QCoreApplication::applicationDirPath();
    return {programFolder + QStringLiteral("/../lib"),
            programFolder + QStringLiteral("/../lib/tolvane")};
}

} // namespace

std::unique_ptr<Library> Library::load(const QString& deviceName) {
    QString base = deviceName;
    if (base.endsWith(QStringLiteral(".dll"), Qt::CaseInsensitive))
        base.chop(4);
    // For example, "Unzip.DLL" becomes "Unzip" and then libunzip.so; an empty name, or one with a
    // slash or backslash, is refused so the lookup stays inside the folders.
    if (base.isEmpty() || base.contains(u'/') || base.contains(u'\\'))
        return nullptr;
    const QString fileName = QStringLiteral("lib%1.so").arg(base.toLower());
    for (const QString& folder : libraryFolders()) {
        const QString path = QDir(folder).filePath(fileName);
        if (!QFileInfo(path).isFile())
            continue;
        std::unique_ptr<Library> library(new Library);
        // An absolute, cleaned path makes QLibrary load exactly this file.
        library->m_library.setFileName(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
        // A file that exists but fails to load falls through to the next folder.
        if (library->m_library.load())
            return library;
    }
    return nullptr;
}

Library::~Library() {
    m_library.unload();
}

QFunctionPointer Library::resolve(const char* symbol) {
    return m_library.resolve(symbol);
}
