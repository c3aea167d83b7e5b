#include "fileops/copymoveworker.h"

#include "fileops/copyname.h"
#include "fileops/countentries.h"
#include "fileops/entrywalk.h"
#include "platform/devicefs.h"
#include "platform/devicepath.h"

namespace {

// A folder by its last component; the root, which has none, as "\".
QString routeName(const QString& folder) {
    return folder.isEmpty() ? QStringLiteral("\\") : DevicePath::lastComponent(folder);
}

} // namespace

void CopyMoveWorker::run() {
    m_answer = ConflictAnswer::Yes;
    m_job.done = 0;
    m_job.total = CountEntries(m_job.entries);
    m_host.showProgress(0, m_job.total);
    QString status = QStringLiteral("Done");
    for (const FileOpEntry& entry : m_job.entries) {
        if (cancelled()) {
            status = QStringLiteral("Canceled");
            break;
        }
        m_host.showRoute(
            QStringLiteral("'%1' to '%2'").arg(routeName(entry.folder), routeName(m_job.target)));
        const QString source = DevicePath::join(entry.folder, entry.name);
        // A copy into the entry's own folder gets a name of its own.
        const QString destination = entry.folder == m_job.target
                                        ? CopyDestination(m_job.target, entry.name)
                                        : DevicePath::join(m_job.target, entry.name);
        bool ok = true;
        if (entry.kind == Folder && EntryWalk::isWalkableFolder(entry, source))
            ok = CopyMoveFolder(source, destination);
        else if (entry.kind == Folder || entry.kind == File)
            ok = CopyMoveFile(source, destination);
        if (!ok) {
            // Named by the top-level entry, for a move too.
            m_host.reportFailure(QStringLiteral("'%1' cannot be copied.").arg(entry.name));
            status = QStringLiteral("Canceled");
            break;
        }
        if (m_answer == ConflictAnswer::Cancel) {
            status = QStringLiteral("Canceled");
            break;
        }
    }
    m_host.finished(status);
}

bool CopyMoveWorker::CopyMoveFile(const QString& source, const QString& destination) {
    m_host.showStatus(DevicePath::lastComponent(source));
    DeviceFs::CopyResult result;
    if (DeviceFs::entryType(destination) == DeviceFs::EntryType::Missing) {
        result = place(source, destination, false);
    } else {
        if (asksAgain(m_answer))
            m_answer = m_host.askReplaceFile(destination, source);
        if (m_answer == ConflictAnswer::No || m_answer == ConflictAnswer::Cancel) {
            // Left alone, both of them, and counted as done.
            countStep();
            return true;
        }
        result = replace(source, destination);
    }
    if (result == DeviceFs::CopyResult::Failed)
        return false;
    // A copy stopped by Cancel left the target as it was: nothing to count.
    if (result == DeviceFs::CopyResult::Done)
        countStep();
    return true;
}

DeviceFs::CopyResult CopyMoveWorker::place(const QString& source, const QString& destination,
                                           bool replace) {
    return m_job.move ? DeviceFs::moveEntry(source, destination, replace, &m_job.cancel)
                      : DeviceFs::copyEntry(source, destination, replace, &m_job.cancel);
}

DeviceFs::CopyResult CopyMoveWorker::replace(const QString& source, const QString& destination) {
    // A read-only, hidden or system target loses those bits first; they come
    // back when it could not be replaced. (A link's bits are its target's:
    // they are not touched.)
    std::uint32_t old = INVALID_FILE_ATTRIBUTES;
    if (DeviceFs::entryType(destination) == DeviceFs::EntryType::File)
        old = DeviceFs::attributes(destination);
    const bool cleared = old != INVALID_FILE_ATTRIBUTES && old != FILE_ATTRIBUTE_NORMAL &&
                         DeviceFs::setAttributes(destination, FILE_ATTRIBUTE_NORMAL);
    // The old file goes only when the new content has taken its name.
    const DeviceFs::CopyResult result = place(source, destination, true);
    if (cleared && result != DeviceFs::CopyResult::Done)
        DeviceFs::setAttributes(destination, old);
    return result;
}

bool CopyMoveWorker::CopyMoveFolder(const QString& source, const QString& destination) {
    m_host.showStatus(DevicePath::lastComponent(source));
    if (!DeviceFs::createFolder(destination)) {
        // A link in the way is not gone into: nothing is written through it.
        if (DeviceFs::entryType(destination) == DeviceFs::EntryType::SymbolicLink)
            return false;
        // It exists (or cannot be made, in which case the files inside fail).
        if (asksAgain(m_answer)) {
            if (m_host.askMergeFolder(destination) == ConflictAnswer::No)
                return true;
        } else if (m_answer == ConflictAnswer::Cancel) {
            return true;
        }
    }
    bool failed = false;
    bool stopped = false;
    const bool readable = EntryWalk::forEachChild(source, [&](const QString& name, bool isFolder) {
        if (cancelled()) {
            stopped = true;
            return false;
        }
        const QString from = DevicePath::join(source, name);
        const QString to = DevicePath::join(destination, name);
        failed = !(isFolder ? CopyMoveFolder(from, to) : CopyMoveFile(from, to));
        return !failed;
    });
    // A folder that cannot be read (or has gone) is not copied: a failure,
    // never an empty copy reported as done.
    if (failed || !readable)
        return false;
    // Cancelled inside: a moved folder's source stays, and nothing is counted.
    if (stopped || cancelled())
        return true;
    // An emptied source goes; one that still holds skipped files stays.
    if (m_job.move)
        DeviceFs::removeFolder(source);
    countStep();
    return true;
}

void CopyMoveWorker::countStep() {
    ++m_job.done;
    m_host.showProgress(m_job.done, m_job.total);
}
