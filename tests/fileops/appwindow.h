#pragma once

#include "app/appframe.h"
#include "platform/registry.h"
#include "testsupport/testenvironment.h"

#include <QStringList>

#include <functional>
#include <memory>

class QAbstractItemView;

// A running main window over a small device that `fill` makes, listing
// `folder` with the list focused.
struct AppWindow {
    TestEnvironment env;
    Registry registry{env.registryFile()};
    std::unique_ptr<AppFrame> frame;

    explicit AppWindow(const std::function<void(TestEnvironment&)>& fill,
                       const QString& folder = QStringLiteral("\\A"));

    FolderView& view() { return frame->folderView(); }
    QAbstractItemView* list();
    // Selects exactly the rows of these names.
    void select(const QStringList& names);
    int rowOf(const QString& name);
    // The command as the menu gives it, with the list focused.
    void command(int id);
    bool enabled(int id);
};
