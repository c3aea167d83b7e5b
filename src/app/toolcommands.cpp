/*
 * Tools commands that connect and disconnect network shares through NetworkDialogs and then bring
 * the folder view up to date, and that start device programs from the Windows folder. A dialog
 * result of 0 means done, Cancelled ends silently, and any other value shows a stop message.
 */
#include "app/toolcommands.h"

#include "app/networkdialogs.h"
#include "app/networkfolder.h"
#include "platform/devicefs.h"
#include "platform/devicepath.h"
#include "platform/messages.h"
#include "shell/shellexecute.h"
#include "view/folderview.h"

#include <QWidget>

namespace ToolCommands {

namespace {

// Any attribute value other than INVALID_FILE_ATTRIBUTES counts as present.
bool exists(const QString& path) {
    return DeviceFs::attributes(path) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

void NetworkConnect(Registry& registry, FolderView& view, QWidget* mainWindow) {
    // This check may ask the user, but a folder just switched on still returns false here, so no
    // dialog opens.
    if (!networkFolderEnabled(registry, mainWindow))
        return;
    const int result = NetworkDialogs::connectShare(mainWindow);
    if (result == NetworkDialogs::Cancelled)
        return;
    if (result != 0) {
        showStopMessage(mainWindow, QStringLiteral("Network Connection failed."));
        return;
    }
    view.refresh();
}

void NetworkDisconnect(FolderView& view, QWidget* mainWindow) {
    const int result = NetworkDialogs::disconnectShare(mainWindow);
    if (result == NetworkDialogs::Cancelled)
        return;
    if (result != 0) {
        showStopMessage(mainWindow, QStringLiteral("Network Disconnection failed."));
        return;
    }
    QString path = view.currentPath();
    // Drops the last backslash component until the path exists. For example, a vanished
    // "\Network\pc\docs" becomes "\Network\pc", then "\Network" if that is gone too. A path with
    // no backslash left stops the loop.
    while (!exists(path) && path.contains(QLatin1Char('\\')))
        path.truncate(path.lastIndexOf(QLatin1Char('\\')));
    // The refresh is requested before the view moves to the surviving path.
    emit view.refreshRequested();
    view.goToPath(path);
    if (mainWindow)
        mainWindow->update();
}

QString irReceiveProgram() {
    // The full path in \Windows is tested, but only the bare file name is returned.
    return exists(QStringLiteral("\\Windows\\beam.exe")) ? QStringLiteral("beam.exe")
                                                         : QStringLiteral("irsquirt.exe");
}

void StartSystemProgram(Registry& registry, const QString& fileName, const QString& windowsFolder) {
    // The device finds its own programs in the Windows folder.
    const QString path = DevicePath::join(windowsFolder, fileName);
    // A missing program ends the command silently, with no message.
    if (!exists(path))
        return;
    ShellExecute::open(registry, path, QString(), windowsFolder, windowsFolder);
}

} // namespace ToolCommands
