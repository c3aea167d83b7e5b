/*
 * Collects the name field of a FolderView's model items, either for every row from 0 upward or for
 * each row its selection reports as selected.
 */
#include "testsupport/listrows.h"

#include "view/folderview.h"

QStringList rowNames(FolderView& view) {
    QStringList names;
    for (int row = 0; row < view.model().size(); ++row)
        names.append(view.model().item(row).name);
    return names;
}

QStringList selectedNames(FolderView& view) {
    QStringList names;
    for (const QModelIndex& index : view.selection().selectedRows())
        names.append(view.model().item(index.row()).name);
    return names;
}
