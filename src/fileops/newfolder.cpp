/*
 * Creates a new folder in the folder shown, lists that folder again and finds the new row by name
 * to open its in-place editor.
 */
#include "fileops/newfolder.h"

#include "platform/devicefileops.h"
#include "platform/messages.h"
#include "view/folderlistwindow.h"
#include "view/folderview.h"

void NewFolder(FolderView& view, QWidget* mainWindow) {
    const QString folder = view.currentPath();
    // A null result means no name of the series could be created within newFolderAttempts tries.
    const QString created = DeviceFs::createNewFolder(folder, newFolderAttempts);
    if (created.isNull()) {
        showPlainMessage(mainWindow, QStringLiteral("This folder cannot be created."));
        return;
    }
    view.list(folder, 1);
    const FolderModel& model = view.model();
    // The row is searched for after relisting, by kind and name; if none matches, no editor opens
    // and nothing is said.
    for (int row = 0; row < model.size(); ++row) {
        if (model.item(row).kind == Folder && model.item(row).name == created) {
            if (view.window())
                view.window()->editLabel(row);
            return;
        }
    }
}
