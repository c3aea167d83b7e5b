// The tree as the target of a drag: the folder under the pen lights up.

#include "tree/foldertree.h"

#include <QApplication>
#include <QPalette>

// The search results item never takes a drop; over empty space itemAt gives null, so no folder is
// the target.
QTreeWidgetItem* FolderTree::dropTargetAt(const QPoint& viewportPoint) const {
    QTreeWidgetItem* item = itemAt(viewportPoint);
    return item == m_searchItem ? nullptr : item;
}

void FolderTree::DragOver(const QPoint& viewportPoint) {
    QTreeWidgetItem* item = dropTargetAt(viewportPoint);
    // Still over the folder already lit: nothing to repaint.
    if (item && indexFromItem(item) == QModelIndex(m_dropIndex))
        return;
    // The old folder's colours go back before the new one lights up; over nothing, the highlight
    // is simply cleared.
    ClearDropHighlight();
    if (!item)
        return;
    m_dropIndex = indexFromItem(item);
    const QPalette palette = QApplication::palette();
    item->setBackground(0, palette.brush(QPalette::Active, QPalette::Highlight));
    item->setForeground(0, palette.brush(QPalette::Active, QPalette::HighlightedText));
}

void FolderTree::ClearDropHighlight() {
    // The persistent index becomes invalid when its item is deleted, so itemFromIndex then yields
    // null and nothing is repainted.
    if (QTreeWidgetItem* item = itemFromIndex(m_dropIndex)) {
        // Empty brushes return the item to the view's default colours.
        item->setBackground(0, QBrush());
        item->setForeground(0, QBrush());
    }
    m_dropIndex = QPersistentModelIndex();
}
