#include "fileops/copymoverefusal.h"

#include "fileops/entrywalk.h"
#include "platform/devicefileops.h"
#include "platform/devicepath.h"

namespace {

QString illegalOperation(const FileOpJob& job) {
    return job.move ? QStringLiteral("Illegal move operation.")
                    : QStringLiteral("Illegal copy operation.");
}

// The target is the folder itself or lies below it. The texts end in "\" so
// that a sibling whose name merely begins with the folder's is not taken for
// it; the host check catches a target reached through a symbolic link (a link
// selected itself is copied as a link, so only a real folder is looked into).
bool targetInside(const FileOpEntry& entry, const QString& folderPath, const QString& target) {
    const QString folder = (folderPath + QLatin1Char('\\')).toLower();
    const QString into = (target + QLatin1Char('\\')).toLower();
    if (into.startsWith(folder))
        return true;
    return EntryWalk::isWalkableFolder(entry, folderPath) &&
           DeviceFs::liesWithin(target, folderPath);
}

} // namespace

QString windowsFolderMessage() {
    return QStringLiteral("'Windows' is a system folder and cannot be moved nor deleted.");
}

std::optional<QString> CopyMoveRefusal(const FileOpJob& job) {
    if (job.move) {
        for (const FileOpEntry& entry : job.entries) {
            if (entry.folder == job.target)
                return QStringLiteral("Illegal move operation.");
        }
    }
    for (const FileOpEntry& entry : job.entries) {
        if (entry.kind != Folder)
            continue;
        const QString path = DevicePath::join(entry.folder, entry.name);
        if (path.compare(job.windowsFolder, Qt::CaseInsensitive) == 0)
            return windowsFolderMessage();
        if (targetInside(entry, path, job.target))
            return illegalOperation(job);
    }
    return std::nullopt;
}
