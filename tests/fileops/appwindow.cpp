/*
 * Runs a full main window for file-operation tests: the constructor fills the test environment,
 * builds the frame over its registry, sets the system folders under \Windows, creates the panes
 * and lists the start folder with the list focused. The helpers then select rows by item name,
 * find a row by name, and route commands and read their enabled state as the menu would.
 */
#include "appwindow.h"

#include "bands/bandbar.h"
#include "bands/commandactions.h"
#include "view/folderlistwindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>

AppWindow::AppWindow(const std::function<void(TestEnvironment&)>& fill, const QString& folder) {
    // fill runs before the frame is built, so the device contents are there when the first folder
    // is listed.
    fill(env);
    frame = std::make_unique<AppFrame>(registry, AppSettings(), std::nullopt);
    frame->settings().WindowsFolder = QStringLiteral("\\Windows");
    frame->settings().SendAppPath = QStringLiteral("\\Windows\\SendTo");
    frame->settings().FavoritesPath = QStringLiteral("\\Windows\\Favorites");
    frame->createPanes();
    QApplication::setActiveWindow(frame.get());
    view().list(folder, 1);
    list()->setFocus();
}

QAbstractItemView* AppWindow::list() {
    return view().window()->currentView();
}

void AppWindow::select(const QStringList& names) {
    view().selection().clearSelection();
    for (int row = 0; row < view().model().size(); ++row) {
        if (names.contains(view().model().item(row).name))
            view().selection().select(view().model().index(row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

int AppWindow::rowOf(const QString& name) {
    for (int row = 0; row < view().model().size(); ++row) {
        if (view().model().item(row).name == name)
            return row;
    }
    // -1 when no item has that name.
    return -1;
}

void AppWindow::command(int id) {
    // The list takes focus first, so the command is routed as coming from the list.
    list()->setFocus();
    frame->routeCommand(id);
}

bool AppWindow::enabled(int id) {
    return frame->bands().actions().action(id)->isEnabled();
}
