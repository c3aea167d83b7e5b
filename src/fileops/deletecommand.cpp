#include "fileops/deletecommand.h"

#include "fileops/collectselection.h"
#include "fileops/startdelete.h"
#include "tree/foldertree.h"
#include "view/folderlistwindow.h"
#include "view/folderview.h"

namespace {

// The entry's row now: where it was taken, unless the list was listed again
// meanwhile; -1 when it is no longer shown.
int rowOf(FolderModel& model, const FileOpEntry& entry) {
    const auto matches = [&](int row) {
        const FileItem& item = model.item(row);
        return item.kind == entry.kind && item.name == entry.name && item.folder == entry.folder;
    };
    if (entry.row >= 0 && entry.row < model.size() && matches(entry.row))
        return entry.row;
    for (int row = 0; row < model.size(); ++row) {
        if (matches(row))
            return row;
    }
    return -1;
}

} // namespace

void DeleteSelection(FolderView& view, FolderTree* tree, QWidget* mainWindow,
                     const QString& windowsFolder) {
    std::vector<FileOpEntry> entries = CollectSelection(view);
    if (entries.empty())
        return;
    DeleteJob job;
    job.windowsFolder = windowsFolder;
    if (StartDelete(mainWindow, job, entries) != 1)
        return;
    // From the last to the first, so that the rows before stay where they are.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (!entry->done)
            continue;
        const int row = rowOf(view.model(), *entry);
        if (row >= 0)
            view.model().removeRows(row, 1);
        if (entry->kind == Folder && tree)
            tree->SyncToPath(entry->folder, true, true);
    }
    if (view.window())
        view.window()->arrange();
    view.refreshTotals();
}
