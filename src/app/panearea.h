#pragma once

#include "app/panelayout.h"

#include <QWidget>

struct AppSettings;

// The main window's area below the bands: the tree and the list with the
// 4-pixel splitter between them.
class PaneArea : public QWidget {
    Q_OBJECT
public:
    PaneArea(AppSettings& settings, QWidget* parent = nullptr);

    void setPanes(QWidget* tree, QWidget* list);
    // Places the panes for the current size and settings.
    void relayout();

signals:
    // The splitter was let go: the list arranges its icons again.
    void splitterReleased();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    AppSettings& m_settings;
    QWidget* m_tree = nullptr;
    QWidget* m_list = nullptr;
    PaneLayout m_layout;
    bool m_dragging = false;
    int m_dragStartPos = 0;
    int m_dragStartSize = 0;
};
