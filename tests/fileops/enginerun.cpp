/*
 * Builds file-operation jobs for engine tests from device paths: entryOf splits a path into its
 * folder and name, and each run fills its job with the entries, the target where one is needed and
 * the \Windows folder, keeping the given conflict answers in host.
 */
#include "enginerun.h"

#include "platform/devicepath.h"

FileOpEntry entryOf(const QString& path, ItemKind kind) {
    FileOpEntry entry;
    entry.kind = kind;
    entry.folder = DevicePath::parentOf(path);
    entry.name = DevicePath::lastComponent(path);
    return entry;
}

CopyMoveRun::CopyMoveRun(std::vector<FileOpEntry> items, const QString& target, bool move,
                         QList<ConflictAnswer> answers)
    : entries(std::move(items)), host(std::move(answers)) {
    job.entries = entries;
    job.target = target;
    // The move flag is stored as 1 or 0.
    job.move = move ? 1 : 0;
    job.windowsFolder = QStringLiteral("\\Windows");
}

DeleteRun::DeleteRun(std::vector<FileOpEntry> items, QList<ConflictAnswer> answers)
    : entries(std::move(items)), host(std::move(answers)) {
    job.entries = entries;
    job.windowsFolder = QStringLiteral("\\Windows");
}

QList<int> DeleteRun::doneFlags() const {
    QList<int> flags;
    // One done value per entry, in the order given.
    for (const FileOpEntry& entry : entries)
        flags.append(entry.done);
    return flags;
}
