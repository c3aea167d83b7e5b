/*
 * Turns the list's selected rows into FileOpEntry values taken from the model's items.
 */
#include "fileops/collectselection.h"

#include "view/folderview.h"

#include <algorithm>

std::vector<FileOpEntry> CollectSelection(FolderView& view) {
    std::vector<int> rows;
    for (const QModelIndex& index : view.selection().selectedRows())
        rows.push_back(index.row());
    // selectedRows need not come in row order, so the rows are sorted; the ParentLink row is
    // dropped below.
    std::sort(rows.begin(), rows.end());
    std::vector<FileOpEntry> entries;
    entries.reserve(rows.size());
    for (const int row : rows) {
        const FileItem& item = view.model().item(row);
        if (item.kind == ParentLink)
            continue;
        entries.push_back(FileOpEntry{row, item.kind, item.folder, item.name, 0});
    }
    return entries;
}
