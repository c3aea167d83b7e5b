#pragma once

#include <QRect>

#include <optional>

// Where the tree and the list go in the main window's client area of
// width w and height h, below bands of height bandsHeight and above a status
// bar of height statusHeight (0 when hidden). The panes are 4 pixels apart.
struct PaneLayout {
    bool treePlaced = false;
    QRect tree;
    QRect list;
    QRect splitter; // the gap between them, where the splitter is dragged
};

constexpr int splitterGap = 4;
constexpr int splitterMargin = 20;

PaneLayout layoutPanes(int w, int h, int bandsHeight, int statusHeight, bool treeShown,
                       bool treeBeside, int treeWidth, int treeHeight);

// The tree size a splitter drag gives, or nothing when the pointer is within
// the 20-pixel margins. Beside: x against the screen width; above: y against
// the tree's top and the list's bottom.
std::optional<int> splitterDragSize(bool treeBeside, int startSize, int startPos, int pos,
                                    int screenWidth, int treeTop, int listBottom);
