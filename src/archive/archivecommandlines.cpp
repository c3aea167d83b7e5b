/*
 * Builds the texts handed to the archivers: a list of quoted paths to compress, the compress and
 * extract command lines, and the folder an archive is extracted into. Each list item ends with a
 * space, so the items can be joined directly after the compress command's trailing space.
 */
#include "archive/archivecommandlines.h"

#include "platform/devicepath.h"

QString compressListItem(const FileOpEntry& entry) {
    const QString path = DevicePath::join(entry.folder, entry.name);
    // Example: folder "\Temp" and a folder entry "pics" give "\"\Temp\pics\*\" ", which covers its
    // whole tree.
    return entry.kind == Folder ? QStringLiteral("\"%1\\*\" ").arg(path)
                                : QStringLiteral("\"%1\" ").arg(path);
}

QString compressFileList(const std::vector<FileOpEntry>& entries,
                         const std::function<bool(const QString& path)>& exists) {
    QString list;
    for (const FileOpEntry& entry : entries) {
        // Entries that no longer exist are left out; when none exist, the list is empty.
        if (exists(DevicePath::join(entry.folder, entry.name)))
            list += compressListItem(entry);
    }
    return list;
}

QString compressCommandLine(const QString& archivePath, const QString& baseFolder,
                            const QString& fileList) {
    // The base folder gets a backslash inside its quotes, before the closing quote.
    return QStringLiteral("a \"%1\" \"%2\\\" ").arg(archivePath, baseFolder) + fileList;
}

QString extractCommandLine(const QString& archivePath, const QString& targetFolder) {
    return QStringLiteral("e \"%1\" \"%2\"").arg(archivePath, targetFolder);
}

QString extractionFolder(const QString& targetBase, const QString& archiveName, bool autoFolder) {
    if (autoFolder) {
        // The last dot marks the extension, so "a.tar.gz" gives "a.tar", while ".zip" gives an
        // empty stem and so the base folder itself.
        const qsizetype dot = archiveName.lastIndexOf(u'.');
        const QString stem = dot < 0 ? archiveName : archiveName.left(dot);
        if (!stem.isEmpty())
            return targetBase + u'\\' + stem + u'\\';
    }
    return targetBase + u'\\';
}
