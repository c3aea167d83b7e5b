// Dragging entries with the pen between the list and the tree. A drop ends in
// the clipboard operations: the dragged entries are cut or copied, then
// pasted (or pasted as shortcuts) into the folder under the pen, and the list
// shows the folder it showed before.

#include "app/appframe.h"
#include "bands/contextmenus.h"
#include "common/commandids.h"
#include "fileops/dropdecision.h"
#include "platform/devicefileops.h"
#include "platform/devicepath.h"
#include "tree/foldertree.h"
#include "view/folderlistwindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>

namespace {

// Maps the global point into the widget's own coordinates and tests it against the widget's
// rectangle.
bool insideOf(const QWidget* widget, const QPoint& globalPos) {
    return widget->rect().contains(widget->mapFromGlobal(globalPos));
}

} // namespace

// Asked anew on each call, since the folder window can switch to another view whose viewport is a
// different widget.
QWidget* AppFrame::listViewport() const {
    return m_folderView.window()->currentView()->viewport();
}

// Filters press, move and release on the list and tree viewports. A true return swallows the
// event. A press starts both the long-tap hold and a pending drag. A move beyond the start-drag
// distance turns the pending drag into a file drag or a range selection. The release finishes
// whichever one is running.
bool AppFrame::dragMouseEvent(QObject* watched, QMouseEvent* event) {
    const bool fromList = watched == listViewport();
    const bool fromTree = watched == m_tree->viewport();
    if (!fromList && !fromTree)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // Any other button ends a running hold, and the view handles the press itself.
        if (event->button() != Qt::LeftButton) {
            HoldCancel();
            return false;
        }
        HoldStart(fromList, event->position().toPoint());
        DragPress(fromList, event->position().toPoint());
        // A Ctrl tap on a selected row would let go of it at once: it does
        // so at the release, unless the row was dragged away.
        const bool ctrl = (event->modifiers() & Qt::ControlModifier) || m_ctrlKeyMode;
        m_drag.toggleOnRelease = fromList && m_drag.onSelectedRow && ctrl;
        // Swallowing the press keeps the view from toggling the row now; the toggle waits for the
        // release.
        return m_drag.toggleOnRelease;
    }
    case QEvent::MouseMove:
        // Recorded before the button and drag checks, so the hold timer sees every pen move, even
        // without a drag.
        m_hold.current = event->position().toPoint();
        if (!(event->buttons() & Qt::LeftButton) || m_drag.kind == DragState::None)
            return false;
        // Small moves of a press on a row select nothing either.
        if (m_drag.kind == DragState::Pending &&
            (event->position().toPoint() - m_drag.pressPoint).manhattanLength() <
                QApplication::startDragDistance())
            return true;
        if (m_drag.kind == DragState::Pending)
            DragBegin();
        DragMove(event->globalPosition().toPoint());
        return true;
    case QEvent::MouseButtonRelease: {
        HoldCancel();
        // The kind is reset to None before the release is handled, so nothing later sees a stale
        // drag.
        const DragState::Kind kind = std::exchange(m_drag.kind, DragState::None);
        // A pending drag here means the pen never left the start-drag distance, so this counts as
        // a tap and the Ctrl toggle happens.
        if (kind == DragState::Pending && m_drag.toggleOnRelease) {
            const QModelIndex index = m_folderView.model().index(m_drag.row, 0);
            m_folderView.selection().setCurrentIndex(index, QItemSelectionModel::Toggle |
                                                                QItemSelectionModel::Rows);
            return true;
        }
        // A false return lets the view treat the release as an ordinary tap.
        if (kind == DragState::None || kind == DragState::Pending)
            return false;
        DragRelease(kind, event->globalPosition().toPoint());
        return true;
    }
    default:
        return false;
    }
}

// Clears all drag state first. The kind becomes Pending only when the press lands on a list row,
// or on a tree item other than the search item. The background and empty tree space keep it None.
void AppFrame::DragPress(bool fromList, const QPoint& point) {
    m_drag = DragState();
    m_drag.fromList = fromList;
    m_drag.pressPoint = point;
    if (fromList) {
        const QModelIndex index = m_folderView.window()->currentView()->indexAt(point);
        if (!index.isValid())
            return; // the background: Qt's own band selection
        m_drag.row = index.row();
        m_drag.onSelectedRow = m_folderView.selection().isRowSelected(index.row());
    } else {
        QTreeWidgetItem* item = m_tree->itemAt(point);
        if (!item || item == m_tree->searchItem())
            return;
        m_drag.treeItem = m_tree->indexFromItem(item);
    }
    m_drag.kind = DragState::Pending;
}

void AppFrame::DragBegin() {
    HoldCancel();
    // Without the drag mode, pulling from a row that was not selected selects
    // the block of rows up to the pen instead.
    if (m_drag.fromList && !m_settings.DragDrop && !m_drag.onSelectedRow) {
        m_drag.kind = DragState::Range;
        return;
    }
    // The override cursor must be restored through endFileDrag, which DragCancel and DragRelease
    // both reach for a file drag. Otherwise the drag cursor stays.
    m_drag.kind = DragState::Files;
    QApplication::setOverrideCursor(Qt::DragMoveCursor);
}

void AppFrame::DragMove(const QPoint& globalPos) {
    QAbstractItemView* list = m_folderView.window()->currentView();
    const QPoint listPoint = list->viewport()->mapFromGlobal(globalPos);
    if (m_drag.kind == DragState::Range) {
        const QModelIndex hit = list->indexAt(listPoint);
        // With the pen off any row, the last range is kept.
        if (!hit.isValid())
            return;
        // Example: press on row 7, pen over row 3, gives low 3 and high 7, so rows 3 to 7 replace
        // the previous selection.
        const int low = std::min(hit.row(), m_drag.row);
        const int high = std::max(hit.row(), m_drag.row);
        const FolderModel& model = m_folderView.model();
        m_folderView.selection().select(QItemSelection(model.index(low, 0), model.index(high, 0)),
                                        QItemSelectionModel::ClearAndSelect |
                                            QItemSelectionModel::Rows);
        return;
    }
    // Only folder rows take a drop.
    int target = -1;
    if (insideOf(list->viewport(), globalPos)) {
        const QModelIndex hit = list->indexAt(listPoint);
        if (hit.isValid() && m_folderView.model().item(hit.row()).kind == Folder)
            target = hit.row();
    }
    m_folderView.model().setDropRow(target);
    // The tree is always given the pen in its own coordinates, even when the pen is over the list.
    m_tree->DragOver(m_tree->viewport()->mapFromGlobal(globalPos));
}

void AppFrame::DragCancel() {
    // Only a Files drag set the override cursor and the highlights, so only that kind is undone.
    if (std::exchange(m_drag.kind, DragState::None) == DragState::Files)
        endFileDrag();
}

void AppFrame::endFileDrag() {
    QApplication::restoreOverrideCursor();
    m_folderView.model().setDropRow(-1);
    m_tree->ClearDropHighlight();
}

void AppFrame::DragRelease(DragState::Kind kind, const QPoint& globalPos) {
    if (kind != DragState::Files)
        return; // a range selection ends here
    endFileDrag();
    QWidget* treeViewport = m_tree->viewport();
    // The tree is tried first, and only while it is shown and has a drop target under the pen.
    // Otherwise the drop falls through to the list.
    if (m_tree->isVisible() && insideOf(treeViewport, globalPos)) {
        if (QTreeWidgetItem* item = m_tree->dropTargetAt(treeViewport->mapFromGlobal(globalPos))) {
            dropOnTree(item, globalPos);
            return;
        }
    }
    QWidget* viewport = listViewport();
    if (!insideOf(viewport, globalPos))
        return;
    const QModelIndex hit =
        m_folderView.window()->currentView()->indexAt(viewport->mapFromGlobal(globalPos));
    // -1, a tap on the background, drops into the folder the list shows.
    dropOnList(hit.isValid() ? hit.row() : -1, globalPos);
}

// Returns nullopt only when the pop-up was shown and the user chose Cancel. Without a pop-up,
// dropOperation gets choice 0 and decides from the modifiers and sticky key modes alone.
std::optional<DropOperation> AppFrame::askDropOperation(const QPoint& globalPos) {
    const Qt::KeyboardModifiers held = QApplication::keyboardModifiers();
    int choice = 0;
    if (dropAsks(held & Qt::ShiftModifier, m_shiftKeyMode, m_settings.ContextMenu != 0)) {
        choice = m_popups->askDrop(globalPos);
        if (choice == CmdDropCancel)
            return std::nullopt;
    }
    return dropOperation(choice, held & Qt::ControlModifier, m_ctrlKeyMode, held & Qt::AltModifier);
}

void AppFrame::takeDraggedEntries(DropOperation operation) {
    // Only Move cuts. Copy and Shortcut both copy, and the paste step decides whether shortcuts
    // are made.
    const int command = operation == DropOperation::Move ? CmdCut : CmdCopy;
    if (m_drag.fromList) {
        if (command == CmdCut)
            m_clipboard.CutSelection();
        else
            m_clipboard.CopySelection();
        return;
    }
    // The tree's own command takes its selected folder, and lists it.
    QTreeWidgetItem* dragged = m_tree->itemFromIndex(m_drag.treeItem);
    // The stored index no longer gives an item when the tree was rebuilt since the press. Then
    // nothing is taken.
    if (!dragged)
        return;
    // Selecting the dragged folder makes the tree command act on it. The list is then sent back to
    // the folder it showed before.
    const QString shown = m_folderView.currentPath();
    m_tree->setCurrentItem(dragged);
    runTreeCommand(command);
    m_folderView.list(shown, 0);
}

void AppFrame::pasteDropped(DropOperation operation, const QString& target) {
    if (operation == DropOperation::Shortcut)
        m_clipboard.PasteShortcuts(false, target);
    else
        m_clipboard.PasteClipboard(false, target);
}

void AppFrame::dropOnList(int row, const QPoint& globalPos) {
    // Nothing is pasted among the search results.
    if (m_folderView.currentPath() == FolderView::SearchFolder)
        return;
    const std::optional<DropOperation> operation = askDropOperation(globalPos);
    if (!operation)
        return;
    const QString shown = m_folderView.currentPath();
    QString target = shown;
    // Example: dropped on folder row "Docs" while the list shows a folder, the target is that
    // folder joined with "Docs". A file row or the background keeps the shown folder.
    if (row >= 0 && m_folderView.model().item(row).kind == Folder)
        target = DevicePath::join(shown, m_folderView.model().item(row).name);
    takeDraggedEntries(*operation);
    pasteDropped(*operation, target);
    // Relisted after the paste so the list reflects the moved or copied entries.
    m_folderView.list(shown, 0);
}

void AppFrame::dropOnTree(QTreeWidgetItem* item, const QPoint& globalPos) {
    const std::optional<DropOperation> operation = askDropOperation(globalPos);
    if (!operation)
        return;
    // Read before the cut or copy, because taking the entries and selecting the target both change
    // the tree's selection.
    const QString selected = m_tree->SelectedPath();
    // The dragged folder may be the target's ancestor: keep hold of the target.
    const QPersistentModelIndex targetIndex = m_tree->indexFromItem(item);
    takeDraggedEntries(*operation);
    // When the cut removed the target's item, the persistent index no longer resolves, and nothing
    // is pasted.
    if (QTreeWidgetItem* target = m_tree->itemFromIndex(targetIndex)) {
        m_tree->setCurrentItem(target);
        pasteDropped(*operation, m_tree->SelectedPath());
    }
    // Lists what DeviceFs::existingPart gives for the path selected before the drop, since a move
    // may have taken that folder away.
    m_folderView.list(DeviceFs::existingPart(selected), 0);
}
