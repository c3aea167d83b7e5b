/*
 * Copy and selection commands on a folder view. The copy commands read the first selected row from
 * the view's model and put its name, or its joined device path, on the clipboard. The select
 * commands build one range over every model row and apply it with the given flag.
 */
#include "fileops/selectioncommands.h"

#include "platform/devicepath.h"
#include "view/folderview.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

void putOnClipboard(const QString& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

// The range runs from row 0 to row size-1, so it needs at least one row. With an empty model
// nothing is selected. Rows widens the flag to whole rows.
void selectEveryRow(FolderView& view, QItemSelectionModel::SelectionFlags how) {
    const FolderModel& model = view.model();
    if (model.size() > 0)
        view.selection().select(QItemSelection(model.index(0, 0), model.index(model.size() - 1, 0)),
                                how | QItemSelectionModel::Rows);
}

} // namespace

void CopyEntryName(FolderView& view) {
    const int row = view.firstSelectedRow();
    if (row >= 0)
        putOnClipboard(view.model().item(row).name);
}

void CopyEntryPath(FolderView& view) {
    const int row = view.firstSelectedRow();
    if (row < 0)
        return;
    const FileItem& item = view.model().item(row);
    if (item.kind != ParentLink)
        putOnClipboard(DevicePath::join(item.folder, item.name));
}

void SelectAllRows(FolderView& view) {
    selectEveryRow(view, QItemSelectionModel::Select);
}

void InvertSelection(FolderView& view) {
    selectEveryRow(view, QItemSelectionModel::Toggle);
}
