/*
 * Supplies what the folder trees share: the eight images, each taken from the icon theme with a
 * style icon as fallback, the test that keeps the recycle bin out, and the name order of folder
 * items.
 */
#include "tree/treeitems.h"

#include "view/sortorder.h"

#include <QApplication>
#include <QStyle>

namespace {

QIcon themed(const char* name, QStyle::StandardPixmap fallback) {
    QIcon icon = QIcon::fromTheme(QLatin1String(name));
    return icon.isNull() ? QApplication::style()->standardIcon(fallback) : icon;
}

} // namespace

QList<QIcon> folderTreeImages() {
    // The order is the index table in the header and FolderTree::Image; items are given images by
    // position, so an entry moved here changes every item's picture.
    return {themed("computer", QStyle::SP_ComputerIcon),
            themed("folder", QStyle::SP_DirClosedIcon),
            themed("folder-open", QStyle::SP_DirOpenIcon),
            themed("drive-removable-media", QStyle::SP_DriveFDIcon),
            themed("folder-documents", QStyle::SP_DirHomeIcon),
            themed("start-here", QStyle::SP_DesktopIcon),
            themed("network-workgroup", QStyle::SP_DriveNetIcon),
            themed("system-search", QStyle::SP_FileDialogContentsView)};
}

bool isRecycledFolder(const QString& name) {
    // Any letter case matches, so "RECYCLED" and "recycled" are both left out.
    return name.compare(QLatin1String("Recycled"), Qt::CaseInsensitive) == 0;
}

bool SortedFolderItem::operator<(const QTreeWidgetItem& other) const {
    // Uses the list's compareNames, so siblings in the tree stand in the same order as in the
    // list.
    return compareNames(text(0), other.text(0)) < 0;
}
