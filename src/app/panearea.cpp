/*
 * Places the tree and the list with layoutPanes and lets the user drag the gap between them to
 * resize the tree. The tree's size and side are kept in the shared AppSettings, so a drag writes
 * TreeViewWidth or TreeViewHeight and relayout reads them back. m_layout keeps the last placement,
 * so presses and moves can tell whether the tree is shown and where the panes end. Press, move and
 * release form one drag, linked by m_dragging.
 */
#include "app/panearea.h"

#include "common/appsettings.h"

#include <QMouseEvent>
#include <QScreen>

PaneArea::PaneArea(AppSettings& settings, QWidget* parent)
    : QWidget(parent), m_settings(settings) {}

void PaneArea::setPanes(QWidget* tree, QWidget* list) {
    m_tree = tree;
    m_list = list;
    m_tree->setParent(this);
    m_list->setParent(this);
    relayout();
}

void PaneArea::relayout() {
    const bool beside = m_settings.ViewSide != 0;
    // The band and status heights are 0 because this widget's own coordinates already start below
    // the bands.
    m_layout = layoutPanes(width(), height(), 0, 0, m_settings.ShowFolder != 0, beside,
                           m_settings.TreeViewWidth, m_settings.TreeViewHeight);
    setCursor(beside ? Qt::SplitHCursor : Qt::SplitVCursor);
    if (m_tree) {
        // A hidden tree keeps its old geometry; only the list is placed again.
        m_tree->setVisible(m_layout.treePlaced);
        if (m_layout.treePlaced)
            m_tree->setGeometry(m_layout.tree);
    }
    if (m_list)
        m_list->setGeometry(m_layout.list);
    update();
}

void PaneArea::resizeEvent(QResizeEvent*) {
    relayout();
}

void PaneArea::mousePressEvent(QMouseEvent* event) {
    // With the tree hidden there is no splitter to drag.
    if (event->button() != Qt::LeftButton || !m_layout.treePlaced)
        return;
    const bool beside = m_settings.ViewSide != 0;
    m_dragging = true;
    m_dragStartPos = beside ? int(event->position().x()) : int(event->position().y());
    // Each move adds the pointer's travel to the size at press time, so small steps do not build
    // up errors.
    m_dragStartSize = beside ? m_settings.TreeViewWidth : m_settings.TreeViewHeight;
}

void PaneArea::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging)
        return;
    const bool beside = m_settings.ViewSide != 0;
    // Without a screen, the widget's own width bounds a sideways drag.
    const int screenWidth = screen() ? screen()->geometry().width() : width();
    const auto size =
        splitterDragSize(beside, m_dragStartSize, m_dragStartPos,
                         beside ? int(event->position().x()) : int(event->position().y()),
                         screenWidth, m_layout.tree.top(), m_layout.list.bottom() + 1);
    // The pointer is inside a margin, so the size stays as it was.
    if (!size)
        return;
    (beside ? m_settings.TreeViewWidth : m_settings.TreeViewHeight) = *size;
    relayout();
}

void PaneArea::mouseReleaseEvent(QMouseEvent*) {
    // exchange clears the flag and returns its old value, so a release with no press before it
    // emits nothing.
    if (std::exchange(m_dragging, false))
        emit splitterReleased();
}
