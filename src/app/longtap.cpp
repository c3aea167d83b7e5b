// The long tap: holding the pen still on the list or the tree opens the
// pop-up menu there, as a right tap would. The selection is left as it was,
// so a command chosen acts on every selected row, also the one held.

#include "app/appframe.h"
#include "tree/foldertree.h"
#include "view/folderlistwindow.h"

#include <QAbstractItemView>
#include <QApplication>

void AppFrame::HoldStart(bool inList, const QPoint& point) {
    if (m_hold.pending)
        return;
    m_hold.pending = true;
    m_hold.inList = inList;
    m_hold.point = point;
    m_hold.current = point;
    m_holdTimer.start(QApplication::doubleClickInterval());
}

void AppFrame::HoldCancel() {
    m_hold.pending = false;
    m_holdTimer.stop();
}

void AppFrame::HoldTimer() {
    if (!m_hold.pending)
        return;
    const QPoint moved = m_hold.current - m_hold.point;
    if (m_hold.inList) {
        // Still on the same row (or on none), less than 6 pixels away.
        QAbstractItemView* list = m_folderView.window()->currentView();
        if (list->indexAt(m_hold.point).row() == list->indexAt(m_hold.current).row() &&
            std::abs(moved.x()) < 6 && std::abs(moved.y()) < 6)
            ShowListMenu(m_hold.point + QPoint(10, 0));
    } else {
        // Still on the same folder, at most 5 pixels away.
        if (m_tree->itemAt(m_hold.point) == m_tree->itemAt(m_hold.current) &&
            std::abs(moved.x()) <= 5 && std::abs(moved.y()) <= 5)
            ShowTreeMenu(m_hold.point + QPoint(10, 0), false);
    }
    m_hold.pending = false;
}
