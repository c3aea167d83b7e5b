/*
 * Keeps the list's own clipboard. `take` snapshots the selection and the folder shown, and
 * switches Paste on. Cut and Copy then mark the model's rows. The paste methods act on that
 * snapshot, into the folder shown or a given target. PasteClipboard first checks that every source
 * still exists. After a finished copy or move it keeps search results and the folder tree in step.
 * A cut is spent after one paste attempt, while a copy stays for more pastes. ClearClipboard
 * resets entries, folder and flag together and switches Paste off.
 */
#include "fileops/fileclipboard.h"

#include "fileops/collectselection.h"
#include "fileops/makeshortcut.h"
#include "fileops/startcopymove.h"
#include "platform/devicefileops.h"
#include "platform/devicepath.h"
#include "platform/messages.h"
#include "platform/waitcursor.h"
#include "tree/foldertree.h"
#include "view/folderview.h"

FileClipboard::FileClipboard(FolderView& view, QWidget* mainWindow, const QString& windowsFolder,
                             std::function<void(bool)> setPasteEnabled)
    : m_view(view), m_mainWindow(mainWindow), m_windowsFolder(windowsFolder),
      m_setPasteEnabled(std::move(setPasteEnabled)) {}

// An empty selection returns false before anything is assigned, so the earlier entries, folder,
// cut flag and Paste state stay as they were.
bool FileClipboard::take(bool cut) {
    std::vector<FileOpEntry> entries = CollectSelection(m_view);
    if (entries.empty())
        return false;
    m_entries = std::move(entries);
    m_folder = m_view.currentPath();
    m_cut = cut;
    m_setPasteEnabled(true);
    return true;
}

void FileClipboard::CutSelection() {
    if (!take(true))
        return;
    // Each taken row is marked as cut in the model; with nothing taken the model is left alone.
    FolderModel& model = m_view.model();
    for (const FileOpEntry& entry : m_entries)
        model.setCut(entry.row, true);
}

void FileClipboard::CopySelection() {
    // Copy empties the clipboard even when nothing is selected; Paste then
    // stays enabled but finds nothing to do.
    m_entries.clear();
    m_folder.clear();
    if (!take(false))
        return;
    // The copied rows get their cut mark cleared, so rows marked by an earlier Cut of the same
    // entries show as plain again.
    FolderModel& model = m_view.model();
    for (const FileOpEntry& entry : m_entries)
        model.setCut(entry.row, false);
}

void FileClipboard::PasteClipboard(bool refresh, const std::optional<QString>& into) {
    if (m_entries.empty())
        return;
    // One missing source stops the whole paste before anything is copied or moved, and empties the
    // clipboard even when it held a copy.
    for (const FileOpEntry& entry : m_entries) {
        if (DeviceFs::entryType(DevicePath::join(entry.folder, entry.name)) ==
            DeviceFs::EntryType::Missing) {
            showStopMessage(m_mainWindow,
                            QStringLiteral("You cannot paste this file. The source file may "
                                           "have been deleted."));
            ClearClipboard();
            return;
        }
    }
    // A drop's target wins; otherwise it is the folder shown at paste time, not the folder the
    // entries were taken from.
    const QString target = into.value_or(m_view.currentPath());
    FileOpJob job;
    job.windowsFolder = m_windowsFolder;
    // Only a result of 1 leads to relisting and syncing; any other result skips them, though a cut
    // is still cleared below.
    if (StartCopyMove(m_mainWindow, job, target, m_entries, m_cut) == 1) {
        if (refresh)
            m_view.list(m_view.currentPath(), 0);
        if (m_folder == FolderView::SearchFolder && m_cut) {
            // The results keep pointing at the files where they went.
            for (const FileOpEntry& entry : m_entries) {
                // Each entry updates at most the first result with the same folder and name.
                for (FoundEntry& found : m_view.searchResults()) {
                    if (found.folder == entry.folder && found.name == entry.name) {
                        found.folder = target;
                        break;
                    }
                }
            }
        }
        // Every folder taken resyncs the tree at its source folder without refresh; the target is
        // synced once afterwards, refreshed only when `refresh` is set.
        bool foldersTaken = false;
        for (const FileOpEntry& entry : m_entries) {
            if (entry.kind != Folder)
                continue;
            foldersTaken = true;
            if (m_tree)
                m_tree->SyncToPath(entry.folder, true, false);
        }
        if (foldersTaken && m_tree)
            m_tree->SyncToPath(target, true, refresh);
    }
    // A cut is emptied after any paste that got past the existence check, whether StartCopyMove
    // returned 1 or not.
    if (m_cut)
        ClearClipboard();
}

void FileClipboard::PasteShortcuts(bool refresh, const std::optional<QString>& into) {
    if (m_entries.empty())
        return;
    const QString target = into.value_or(m_view.currentPath());
    {
        // The wait cursor lasts only for the shortcut loop and is gone before relisting; an entry
        // whose shortcut cannot be made is passed over silently.
        WaitCursor wait;
        for (const FileOpEntry& entry : m_entries)
            MakeShortcut(m_view.settings(), target, entry.folder, entry.name);
    }
    if (refresh)
        m_view.list(m_view.currentPath(), 0);
}

void FileClipboard::ClearClipboard() {
    m_entries.clear();
    m_folder.clear();
    m_cut = false;
    m_setPasteEnabled(false);
}
