/*
 * Computes the pane rectangles from the client size and the settings, and the tree size that a
 * splitter drag gives. Both paths pass tree sizes through paneExtent, so a stored or dragged size
 * stays within 0 to maxScreenExtent.
 */
#include "app/panelayout.h"

#include "common/appsettings.h"

#include <algorithm>

namespace {
// The tree's size may come straight from the registry.
int paneExtent(int size) {
    // For example, -5 gives 0, and a size above maxScreenExtent gives maxScreenExtent.
    return std::clamp(size, 0, maxScreenExtent);
}
} // namespace

PaneLayout layoutPanes(int w, int h, int bandsHeight, int statusHeight, bool treeShown,
                       bool treeBeside, int treeWidth, int treeHeight) {
    const int b = bandsHeight;
    treeWidth = paneExtent(treeWidth);
    treeHeight = paneExtent(treeHeight);
    const int paneHeight = h - b - statusHeight;
    PaneLayout layout;
    if (!treeShown) {
        layout.list = QRect(0, b, w, paneHeight);
        return layout;
    }
    layout.treePlaced = true;
    if (treeBeside) {
        layout.tree = QRect(0, b, treeWidth, paneHeight);
        // Example: w 240 and treeWidth 80 give the tree x 0 to 79, the splitter x 80 to 83, and
        // the list from x 84 with width 156.
        layout.list = QRect(treeWidth + splitterGap, b, w - treeWidth - splitterGap, paneHeight);
        layout.splitter = QRect(treeWidth, b, splitterGap, paneHeight);
    } else {
        layout.tree = QRect(0, b, w, treeHeight);
        layout.list =
            QRect(0, b + treeHeight + splitterGap, w, paneHeight - treeHeight - splitterGap);
        // The splitter band sits directly below the tree and spans the full width.
        layout.splitter = QRect(0, b + treeHeight, w, splitterGap);
    }
    return layout;
}

std::optional<int> splitterDragSize(bool treeBeside, int startSize, int startPos, int pos,
                                    int screenWidth, int treeTop, int listBottom) {
    if (treeBeside) {
        if (pos <= splitterMargin || pos >= screenWidth - splitterMargin)
            return std::nullopt;
    } else if (pos <= treeTop + splitterMargin || pos >= listBottom - splitterMargin) {
        return std::nullopt;
    }
    // Example: start size 80, pressed at 84, pointer now at 120, gives 80 + 36 = 116. The start
    // size is clamped first and the sum is clamped again.
    return paneExtent(paneExtent(startSize) + (pos - startPos));
}
