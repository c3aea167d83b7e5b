#pragma once

#include "fileops/fileopentry.h"

#include <QString>

#include <vector>

class FolderTree;
class FolderView;
class QWidget;

// Where the archive operations list their results and show their messages.
// The archiver presence is the view's, found at start.
struct ArchiveContext {
    FolderView& view;
    FolderTree* tree = nullptr; // absent while the tree is not built
    QWidget* owner = nullptr;   // owns the messages and the save dialog
};

// Compresses the entries that still exist into a new archive of `format`
// named in the save dialog; with `openFlag` the archive's folder is listed
// afterwards. True on success.
bool CompressEntries(ArchiveContext& context, const QString& baseFolder,
                     const std::vector<FileOpEntry>& entries, int format, bool openFlag);
// The same for a compress list already built; an empty list does nothing.
bool CompressFileList(ArchiveContext& context, const QString& baseFolder, const QString& fileList,
                      int format, bool openFlag);

// Extracts every selected ".LZH" or ".ZIP" file whose library is present
// (folders, other files and those of a missing library are skipped without
// a word) into the extraction folder, or beside the archive with `inPlace`.
// True when at least one archive was extracted.
bool ExtractEntries(ArchiveContext& context, const std::vector<FileOpEntry>& entries, bool openFlag,
                    bool autoFolder, bool inPlace, const QString& extractionFolder);
// Extracts one archive into the target base (or a folder named after it
// there, with `autoFolder`), creating the folders needed; then lists the
// target (`openFlag`) or lets the tree show its parent read again.
bool ExtractArchive(ArchiveContext& context, const QString& archiveFolder,
                    const QString& archiveName, const QString& targetBase, int format,
                    bool openFlag, bool autoFolder);

// Creates every missing folder of `path` up to its last backslash, so a path
// ending in a backslash gets its last folder too. False when one cannot be
// created.
bool CreateFolderPath(const QString& path);
