/*
 * Ends in-place edits of list rows and tree folders. It checks the typed name, renames on disk and
 * brings the model, search results, tree and list up to date. A refused or empty name is
 * explained, and the editor reopens with the typed text so the user can correct it.
 */
#include "fileops/renameentry.h"

#include "fileops/namerules.h"
#include "platform/devicefileops.h"
#include "platform/devicepath.h"
#include "platform/filenames.h"
#include "platform/messages.h"
#include "tree/foldertree.h"
#include "view/folderlistwindow.h"
#include "view/folderview.h"

namespace {

void editAgain(FolderView& view, int row, const QString& text) {
    if (view.window())
        view.window()->editLabel(row, text);
}

} // namespace

bool RenameListEntry(FolderView& view, FolderTree* tree, QWidget* mainWindow, int row,
                     const std::optional<QString>& text) {
    // Cancelled edits and rows outside the model fail quietly, with no message.
    if (!text || row < 0 || row >= view.model().size())
        return false;
    // Refused characters are checked before the row is read, so even the parent link gets the
    // message and the reopened editor.
    if (hasRefusedNameCharacter(*text)) {
        showRefusedNameMessage(mainWindow);
        editAgain(view, row, *text);
        return false;
    }
    const FileItem& item = view.model().item(row);
    if (item.kind == ParentLink)
        return false;
    const QString oldName = item.name;
    QString newName = *text;
    // The extension is not shown, so it is not the user's to change.
    if (view.settings().view.HideExtensions && item.kind == File)
        newName += extensionOf(oldName);
    // The emptiness check looks at the typed text, not newName, which may already carry the
    // appended extension.
    if (text->isEmpty()) {
        showStopMessage(mainWindow, QStringLiteral("Input file name."));
        editAgain(view, row, *text);
        return false;
    }
    // Confirming the name unchanged is no rename, and no failure either.
    if (newName == oldName)
        return true;
    const QString folder = item.folder;
    // A failed move is reported, but the editor does not reopen.
    if (!DeviceFs::moveFile(DevicePath::join(folder, oldName), DevicePath::join(folder, newName))) {
        showStopMessage(mainWindow, QStringLiteral("Cannot rename file."));
        return false;
    }
    view.model().renameItem(row, newName);
    // In the search results, the matching found entry takes the new name so the results keep
    // pointing at the file.
    if (view.currentPath() == FolderView::SearchFolder) {
        for (FoundEntry& found : view.searchResults()) {
            if (found.folder == folder && found.name == oldName) {
                found.name = newName;
                break;
            }
        }
    }
    if (tree)
        tree->SyncToPath(view.currentPath(), true, true);
    return true;
}

bool RenameTreeFolder(FolderView& view, FolderTree& tree, QWidget* mainWindow, const QString& path,
                      const std::optional<QString>& text) {
    if (!text)
        return false;
    // Without a backslash, cut is -1, no rename is tried, and such a path ends in "Cannot rename
    // file."
    const qsizetype cut = path.lastIndexOf(QLatin1Char('\\'));
    const QString newPath = path.left(cut) + QLatin1Char('\\') + *text;
    // Confirming the name unchanged is no rename, and no failure either.
    if (cut >= 0 && newPath == path)
        return true;
    if (hasRefusedNameCharacter(*text))
        showRefusedNameMessage(mainWindow);
    else if (text->isEmpty())
        showStopMessage(mainWindow, QStringLiteral("Input file name."));
    else if (cut < 0 || !DeviceFs::moveFile(path, newPath))
        showStopMessage(mainWindow, QStringLiteral("Cannot rename file."));
    else {
        // The item is renamed only while it is still the current item for this path; its parent is
        // re-sorted so the new name takes its place.
        if (QTreeWidgetItem* item = tree.currentItem(); item && tree.ItemPath(item) == path) {
            item->setText(0, *text);
            item->parent()->sortChildren(0, Qt::AscendingOrder);
        }
        view.list(newPath, 0);
        return true;
    }
    // Every refused or failed case reaches this line and reopens the tree's editor with the typed
    // text.
    tree.BeginRename(*text);
    return false;
}
