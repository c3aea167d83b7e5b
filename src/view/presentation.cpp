// The folder view's sort order and view styles.

#include "common/commandids.h"
#include "view/folderlistwindow.h"
#include "view/folderview.h"
#include "view/sortorder.h"

namespace {
// The ExtendedStyle value stored for full-row selection. The setting is otherwise 0.
constexpr std::int32_t fullRowSelect = 32;
}

// compareItems is negative when a goes first, so "< 0" gives sortRows a strict ordering for the
// stored key and direction.
void FolderView::sort() {
    const std::int32_t key = m_settings.view.SortKey;
    const bool ascending = m_settings.view.SortAscending != 0;
    m_model.sortRows([key, ascending](const FileItem& a, const FileItem& b) {
        return compareItems(a, b, key, ascending) < 0;
    });
}

void FolderView::setSortCommand(int command) {
    ViewSettings& view = m_settings.view;
    switch (command) {
    case CmdSortName:
        view.SortKey = SortByName;
        break;
    case CmdSortType:
        view.SortKey = SortByType;
        break;
    case CmdSortSize:
        view.SortKey = SortBySize;
        break;
    case CmdSortDate:
        view.SortKey = SortByDate;
        break;
    case CmdSortReverse:
        view.SortAscending = !view.SortAscending;
        break;
    default:
        // Unknown commands change nothing, and they neither sort nor emit.
        return;
    }
    sort();
    emit sortChanged(view.SortKey, view.SortAscending != 0);
}

void FolderView::columnClicked(int subItem) {
    ViewSettings& view = m_settings.view;
    // Any column other than size, type and modified, the name column included, sorts by name.
    // Example: sorted by name ascending, a click on the name column makes it descending; a click
    // on size after that keeps descending.
    const std::int32_t key = subItem == FolderModel::SizeColumn       ? SortBySize
                             : subItem == FolderModel::TypeColumn     ? SortByType
                             : subItem == FolderModel::ModifiedColumn ? SortByDate
                                                                      : SortByName;
    // The same column again reverses; another keeps the direction.
    if (key == view.SortKey)
        view.SortAscending = !view.SortAscending;
    else
        view.SortKey = key;
    // Sorting happens before sortChanged, so receivers see the rows already in the new order.
    sort();
    emit sortChanged(view.SortKey, view.SortAscending != 0);
}

void FolderView::setViewStyle(int command) {
    ViewSettings& view = m_settings.view;
    // Every call clears full-row selection first. Only the detailed line-select command sets it
    // again.
    view.ExtendedStyle = 0;
    switch (command) {
    case CmdViewDetailedLineSelect:
        view.ExtendedStyle = fullRowSelect;
        view.ViewStyle = FolderListWindow::Details;
        break;
    case CmdViewDetailed:
        view.ViewStyle = FolderListWindow::Details;
        break;
    case CmdViewMedium:
        view.ViewStyle = FolderListWindow::SmallIcons;
        break;
    case CmdViewLarge:
        view.ViewStyle = FolderListWindow::LargeIcons;
        break;
    case CmdViewSmall:
        view.ViewStyle = FolderListWindow::List;
        break;
    default:
        break; // re-apply: full-row selection is not restored
    }
    // The icon cache changes before the window re-lays out and the model redraws, so items are
    // drawn with icons of the new size.
    useIconsOfViewStyle();
    if (m_window) {
        m_window->setPresentation(view.ViewStyle, view.ExtendedStyle != 0);
        m_window->arrange();
    }
    m_model.redrawAll();
    emit viewStyleChanged(view.ViewStyle, view.ExtendedStyle);
}

void FolderView::useIconsOfViewStyle() {
    // Large icons for the large-icon view, small ones for every other.
    m_display.setIconCache(
        m_settings.view.ViewStyle == FolderListWindow::LargeIcons ? &m_largeIcons : &m_smallIcons);
}

// Cycles large icons, small icons, list, details, details with full-row selection, then large
// icons again.
void FolderView::cycleViewStyle() {
    const ViewSettings& view = m_settings.view;
    switch (view.ViewStyle) {
    case FolderListWindow::LargeIcons:
        setViewStyle(CmdViewMedium);
        break;
    case FolderListWindow::SmallIcons:
        setViewStyle(CmdViewSmall);
        break;
    case FolderListWindow::List:
        setViewStyle(CmdViewDetailed);
        break;
    default:
        // Any style not named above takes the details path, and so does details itself.
        setViewStyle(view.ExtendedStyle ? CmdViewLarge : CmdViewDetailedLineSelect);
        break;
    }
}
