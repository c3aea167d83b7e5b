// Moving the folder view from folder to folder: typed paths, up, into an
// entry, back and forward through the history, the Go menu and Refresh.

#include "common/commandids.h"
#include "platform/devicepath.h"
#include "platform/messages.h"
#include "platform/waitcursor.h"
#include "view/folderlistwindow.h"
#include "view/folderview.h"
#include "view/rootdisplayname.h"

namespace {
constexpr int pathChars = 260;
}

// Null when the view has no window. The messages then have no owner.
QWidget* FolderView::messageOwner() const {
    return m_window ? m_window->window() : nullptr;
}

void FolderView::goToPath(const std::optional<QString>& path) {
    // Without an argument, the address field's text is used, cut to 260 characters.
    QString target = path ? *path : m_addressText().left(pathChars);
    // The root's display name lists the root. The search folder name lists the results without
    // touching the disk.
    if (target == RootDisplayName(m_registry)) {
        target.clear();
    } else if (target == SearchFolder) {
        list(SearchFolder, 1);
        return;
    }
    // A run of separators alone names the root.
    target = DevicePath::fromTyped(target);
    if (target.isEmpty()) {
        list(QString(), 1);
        return;
    }
    std::uint32_t attributes;
    {
        // The wait cursor lasts only for the attribute read, and it is gone before any message
        // appears.
        WaitCursor wait;
        attributes = DeviceFs::attributes(target);
    }
    // For a path that does not exist, a stop message is shown and the current listing stays.
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        showStopMessage(
            messageOwner(),
            QStringLiteral("This folder or file could not be found. Check the path or file name."));
        return;
    }
    // Folders are listed. Anything else is handed on as a request to open a file.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        list(target, 1);
    else
        emit fileOpenRequested(target);
}

void FolderView::goUp() {
    if (m_currentPath.isEmpty())
        return;
    QString up = DevicePath::parentOf(m_currentPath);
    // A parent of "\\" means a top-level folder. Its parent is the root, which is listed as the
    // empty path.
    if (up == QLatin1String("\\"))
        up.clear();
    list(up, 1);
}

// The smallest selected row, or -1 when nothing is selected. openEntry ignores -1.
int FolderView::firstSelectedRow() const {
    int first = -1;
    for (const QModelIndex& index : m_selection.selectedRows()) {
        if (first < 0 || index.row() < first)
            first = index.row();
    }
    return first;
}

void FolderView::openSelected() {
    openEntry(firstSelectedRow());
}

void FolderView::openEntry(int row) {
    // Rows out of range, including -1, do nothing.
    if (row < 0 || row >= m_model.size())
        return;
    const FileItem& item = m_model.item(row);
    switch (item.kind) {
    case ParentLink:
        goUp();
        break;
    case Folder:
        list(DevicePath::join(item.folder, item.name), 1);
        break;
    case File:
        emit fileOpenRequested(DevicePath::join(item.folder, item.name));
        break;
    }
}

void FolderView::goBack() {
    if (m_history.isEmpty())
        return;
    // From the search results both directions return to the folder shown before.
    if (m_currentPath != SearchFolder && !m_history.moveOlder())
        return;
    // From the search results the history index is not moved, so current() is still the folder
    // listed before the search.
    list(m_history.current(), 1);
}

void FolderView::goForward() {
    if (m_history.isEmpty())
        return;
    if (m_currentPath != SearchFolder && !m_history.moveNewer())
        return;
    list(m_history.current(), 1);
}

// Emits refreshRequested before relisting. goToPath with no argument then lists whatever the
// address field holds.
void FolderView::refresh() {
    emit refreshRequested();
    goToPath();
    if (m_window)
        m_window->window()->update();
}

void FolderView::goToPlace(int command) {
    switch (command) {
    case CmdGoRoot:
        goToPath(QString());
        return;
    case CmdGoDesktop:
        goToPath(m_desktopPath);
        return;
    case CmdGoMyDocuments:
        goToPath(m_myDocumentPath);
        return;
    case CmdGoStartMenu:
        goToPath(m_startMenuPath);
        return;
    default:
        break;
    }
    // User paths take a run of consecutive commands. The index is checked against both that run
    // and the stored list, so a command past the list's end does nothing.
    const int index = command - CmdUserPathFirst;
    if (command >= CmdUserPathFirst && command <= CmdUserPathLast &&
        index < m_settings.userPaths.size())
        goToPath(m_settings.userPaths[index]);
}
