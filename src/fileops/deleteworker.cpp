/*
 * Deletes the selected entries one by one for a DeleteHost, walking each folder tree depth first
 * so that a folder is removed only after its children. run counts the steps, then calls
 * DeleteFolderTree or DeleteFileStep for each entry. It stops on cancel, a failure, a Cancel
 * answer or the system folder. Each deleted file, link or folder calls countStep to move the
 * host's counter. m_answer is passed by reference, so a choice made at one top-level entry carries
 * over to the next.
 */
#include "fileops/deleteworker.h"

#include "fileops/copymoverefusal.h"
#include "fileops/countentries.h"
#include "fileops/entrywalk.h"
#include "platform/devicefileops.h"
#include "platform/devicefs.h"
#include "platform/devicepath.h"

namespace {

QString folderQuestion(const QString& name) {
    return QStringLiteral("'%1' is a folder. Do you really want to delete it ?").arg(name);
}

bool isLink(const QString& path) {
    return DeviceFs::entryType(path) == DeviceFs::EntryType::SymbolicLink;
}

} // namespace

QString openingDeletePrompt(std::span<const FileOpEntry> entries) {
    // Two or more entries are named by their count, folders included (3 gives "delete 3 files");
    // no entries give an empty prompt.
    if (entries.size() >= 2)
        return QStringLiteral("Do you really want to delete %1 files ?").arg(entries.size());
    if (entries.empty())
        return QString();
    const FileOpEntry& entry = entries.front();
    const QString name = DevicePath::lastComponent(entry.name);
    if (entry.kind == Folder)
        return folderQuestion(name);
    return QStringLiteral("Do you really want to delete '%1' ?").arg(name);
}

void DeleteWorker::run() {
    // The opening question named a single entry: nothing more is asked.
    m_answer = m_job.entries.size() == 1 ? ConflictAnswer::All : ConflictAnswer::Yes;
    m_job.done = 0;
    // The total covers whole trees, so done falls short of it when the run stops early or an
    // answer skips an entry.
    m_job.total = CountEntries(m_job.entries);
    m_host.showProgress(0, m_job.total);
    QString status = QStringLiteral("Done");
    for (FileOpEntry& entry : m_job.entries) {
        if (cancelled()) {
            status = QStringLiteral("Canceled");
            break;
        }
        m_host.showRoute(QStringLiteral("from '%1'...")
                             .arg(entry.folder.isEmpty()
                                      ? QStringLiteral("\\")
                                      : DevicePath::lastComponent(entry.folder)));
        const QString path = DevicePath::join(entry.folder, entry.name);
        bool ok = true;
        if (entry.kind == Folder) {
            // Compares the joined path without regard to case, so the system folder is recognized
            // however its name is cased.
            if (path.compare(m_job.windowsFolder, Qt::CaseInsensitive) == 0) {
                // The entries before it stay deleted; the rest are not touched.
                status = windowsFolderMessage();
                m_host.reportFailure(status);
                break;
            }
            ok = DeleteFolderTree(path, m_answer, &entry.done);
        } else if (entry.kind == File) {
            ok = DeleteFileStep(path, m_answer, &entry.done);
        }
        if (!ok) {
            m_host.reportFailure(QStringLiteral("'%1' cannot be deleted.").arg(entry.name));
            status = QStringLiteral("Canceled");
            break;
        }
        // A Cancel given to a question ends the run here; the entry it was asked about was
        // skipped, not deleted.
        if (m_answer == ConflictAnswer::Cancel) {
            status = QStringLiteral("Canceled");
            break;
        }
    }
    m_host.finished(status);
}

bool DeleteWorker::DeleteFileStep(const QString& path, ConflictAnswer& answer,
                                  std::int32_t* doneFlag) {
    // Cleared first, so the flag reads 1 only once the entry is actually gone.
    if (doneFlag)
        *doneFlag = 0;
    const QString name = DevicePath::lastComponent(path);
    m_host.showStatus(name);
    // A link is asked about by nothing of its own: the bits shown are its target's.
    if (asksAgain(answer) && !isLink(path)) {
        const std::uint32_t attributes = DeviceFs::attributes(path);
        QString question;
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_SYSTEM))
            question = QStringLiteral("'%1' is a System file. Do you really want to delete it ?")
                           .arg(name);
        else if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
            question =
                QStringLiteral("The file '%1' is READ-ONLY. Do you really want to delete it ?")
                    .arg(name);
        if (!question.isEmpty()) {
            answer = m_host.askConfirmDelete(question);
            // No and Cancel both skip the file and still count as success; run tells them apart
            // through answer.
            if (answer == ConflictAnswer::No || answer == ConflictAnswer::Cancel)
                return true;
        }
    }
    // The host removes a read-only or system file as it is: its bits need no
    // clearing, and a file that cannot go keeps them.
    if (!DeviceFs::deleteFile(path))
        return false;
    countStep();
    if (doneFlag)
        *doneFlag = 1;
    return true;
}

bool DeleteWorker::DeleteFolderTree(const QString& path, ConflictAnswer& answer,
                                    std::int32_t* doneFlag) {
    if (doneFlag)
        *doneFlag = 0;
    m_host.showStatus(DevicePath::lastComponent(path));
    if (asksAgain(answer)) {
        answer = m_host.askConfirmDelete(folderQuestion(DevicePath::lastComponent(path)));
        if (answer == ConflictAnswer::No || answer == ConflictAnswer::Cancel)
            return true;
    }
    // A link to a folder goes as a link; what it leads to stays.
    if (isLink(path)) {
        if (!DeviceFs::deleteFile(path))
            return false;
        countStep();
        if (doneFlag)
            *doneFlag = 1;
        return true;
    }
    bool failed = false;
    bool stopped = false;
    EntryWalk::forEachChild(path, [&](const QString& name, bool isFolder) {
        if (cancelled()) {
            stopped = true;
            return false;
        }
        // Everything below a confirmed folder goes without questions.
        ConflictAnswer childAnswer = ConflictAnswer::All;
        const QString child = DevicePath::join(path, name);
        // The first failing child stops the walk, and the failure passes up through every
        // enclosing folder to run.
        failed = !(isFolder ? DeleteFolderTree(child, childAnswer, nullptr)
                            : DeleteFileStep(child, childAnswer, nullptr));
        return !failed;
    });
    if (failed)
        return false;
    if (stopped)
        return true; // the folder stays, with what is left in it
    // Counted before removeFolder, so a folder that fails to go has still advanced the counter.
    countStep();
    const bool removed = DeviceFs::removeFolder(path);
    if (doneFlag)
        *doneFlag = removed ? 1 : 0;
    return removed;
}

// Every deleted file, link or folder passes through here, keeping done in step with the count that
// CountEntries gave.
void DeleteWorker::countStep() {
    ++m_job.done;
    m_host.showProgress(m_job.done, m_job.total);
}
