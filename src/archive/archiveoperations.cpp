/*
 * Carries out compression and extraction on device paths. Each operation picks a format, builds a
 * command line, runs the format's archiver library through runArchiver, then refreshes the view or
 * the tree. Compression goes from CompressEntries to CompressFileList, which asks for the
 * archive's name in a save dialog before running. Extraction goes from ExtractEntries to
 * ExtractArchive for each matching file, and ExtractArchive creates the target folders first.
 * Library failures are shown to the owner widget and become a false result.
 */
#include "archive/archiveoperations.h"

#include "archive/archivecommandlines.h"
#include "archive/archiveformat.h"
#include "archive/archivercall.h"
#include "archive/compressdialog.h"
#include "platform/devicefileops.h"
#include "platform/devicefs.h"
#include "platform/devicepath.h"
#include "platform/messages.h"
#include "platform/waitcursor.h"
#include "tree/foldertree.h"
#include "view/folderview.h"

namespace {

// A path exists when the device file system returns any attributes for it.
bool exists(const QString& path) {
    return DeviceFs::attributes(path) != INVALID_FILE_ATTRIBUTES;
}

// Runs the library under the wait cursor; shows what it reports on failure.
bool runArchiver(ArchiveContext& context, const ArchiveFormat& format, const QString& commandLine) {
    ArchiverCall call;
    {
        WaitCursor wait;
        call = callArchiver(format, commandLine);
    }
    if (call.status == ArchiverCall::Done)
        return true;
    showStopMessage(context.owner, call.message);
    return false;
}

} // namespace

bool CompressEntries(ArchiveContext& context, const QString& baseFolder,
                     const std::vector<FileOpEntry>& entries, int format, bool openFlag) {
    // Passing exists lets compressFileList drop entries that are gone before the list text is
    // built.
    return CompressFileList(context, baseFolder, compressFileList(entries, exists), format,
                            openFlag);
}

bool CompressFileList(ArchiveContext& context, const QString& baseFolder, const QString& fileList,
                      int format, bool openFlag) {
    if (fileList.isEmpty())
        return false;
    const ArchiveFormat& chosen = archiveFormat(format);
    const std::optional<QString> archivePath = askArchivePath(context.owner, chosen, baseFolder);
    if (!archivePath)
        return false;
    if (!runArchiver(context, chosen, compressCommandLine(*archivePath, baseFolder, fileList)))
        return false;
    // The archive's folder is listed only when the chosen path has a backslash; a bare name lists
    // nothing.
    if (openFlag && archivePath->contains(u'\\'))
        context.view.list(DevicePath::parentOf(*archivePath), 1);
    return true;
}

bool ExtractEntries(ArchiveContext& context, const std::vector<FileOpEntry>& entries, bool openFlag,
                    bool autoFolder, bool inPlace, const QString& extractionFolder) {
    const ArchiverLibs& libs = context.view.archivers();
    bool extracted = false;
    for (const FileOpEntry& entry : entries) {
        // Skips folders and entries no longer on disk, then names without a dot, since the
        // extension decides the format.
        if (entry.kind == Folder || !exists(DevicePath::join(entry.folder, entry.name)))
            continue;
        const qsizetype dot = entry.name.lastIndexOf(u'.');
        if (dot < 0)
            continue;
        const QString extension = entry.name.mid(dot);
        const QString targetBase = inPlace ? entry.folder : extractionFolder;
        // format stays 0 when the extension matches neither format, or when that format's library
        // was missing at start. For example, "a.zip" with libs.zip false is skipped.
        int format = 0;
        if (extension.compare(archiveFormat(1).extension, Qt::CaseInsensitive) == 0 && libs.lha)
            format = 1;
        else if (extension.compare(archiveFormat(2).extension, Qt::CaseInsensitive) == 0 &&
                 libs.zip)
            format = 2;
        // One archive that succeeds is enough to return true, even when others fail and show their
        // messages.
        if (format != 0 && ExtractArchive(context, entry.folder, entry.name, targetBase, format,
                                          openFlag, autoFolder))
            extracted = true;
    }
    return extracted;
}

bool ExtractArchive(ArchiveContext& context, const QString& archiveFolder,
                    const QString& archiveName, const QString& targetBase, int format,
                    bool openFlag, bool autoFolder) {
    if (archiveName.isEmpty())
        return false;
    // target ends in a separator. chopped(1) drops it for the existence test, while
    // CreateFolderPath needs it in order to create the last folder.
    QString target = extractionFolder(targetBase, archiveName, autoFolder);
    const QString archivePath = DevicePath::join(archiveFolder, archiveName);
    if (!exists(target.chopped(1)) && !CreateFolderPath(target)) {
        showStopMessage(context.owner, QStringLiteral("'Extraction to folder' is not found."));
        return false;
    }
    if (!runArchiver(context, archiveFormat(format), extractCommandLine(archivePath, target)))
        return false;
    // The trailing separator is removed before listing, so the view and the tree get the folder's
    // own path.
    target.chop(1);
    if (openFlag)
        context.view.list(target, 1);
    else if (context.tree)
        context.tree->SyncToPath(DevicePath::parentOf(target), true, true);
    return true;
}

bool CreateFolderPath(const QString& path) {
    // Starts at index 1 so a leading backslash yields no empty folder. Each prefix up to a
    // backslash is created from the top down: "\a\b\" gives "\a" then "\a\b". Text after the last
    // backslash is never created.
    for (qsizetype at = path.indexOf(u'\\', 1); at >= 0; at = path.indexOf(u'\\', at + 1)) {
        const QString folder = path.left(at);
        if (!exists(folder) && !DeviceFs::createFolder(folder))
            return false;
    }
    return true;
}
