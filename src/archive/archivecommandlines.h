#pragma once

#include "fileops/fileopentry.h"

#include <QString>

#include <functional>
#include <vector>

// The texts handed to the archiver libraries, built from device paths.

// One item of a compress list: "\"%s\\%s\\*\" " for a folder (its whole
// tree), "\"%s\\%s\" " for a file.
QString compressListItem(const FileOpEntry& entry);
// The items of the entries whose path "%s\%s" still `exists`, in order.
QString compressFileList(const std::vector<FileOpEntry>& entries,
                         const std::function<bool(const QString& path)>& exists);
// "a \"%s\" \"%s\\\" %s": archive path, base folder, file list.
QString compressCommandLine(const QString& archivePath, const QString& baseFolder,
                            const QString& fileList);
// "e \"%s\" \"%s\"": archive path, target folder ending in a backslash.
QString extractCommandLine(const QString& archivePath, const QString& targetFolder);
// The folder an archive is extracted into, with its trailing backslash:
// with `autoFolder` a folder named after the archive without its extension
// inside the target base ("\Temp" and "pics.zip" give "\Temp\pics\"), else
// the target base itself. A name that is all extension gets no folder of
// its own.
QString extractionFolder(const QString& targetBase, const QString& archiveName, bool autoFolder);
