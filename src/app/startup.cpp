/*
 * Runs one instance of the program. A second start sends its start folder to the running one and
 * exits with 0. The first start records its own path, fills the settings with defaults and then
 * loads them, builds the main window, and runs the event loop.
 */
#include "app/startup.h"

#include "app/appframe.h"
#include "app/handover.h"
#include "app/systemfolders.h"
#include "platform/devicepath.h"
#include "platform/registry.h"
#include "platform/terminationrequest.h"

#include <QApplication>

namespace {

QString programPath() {
    const QString host = QCoreApplication::applicationFilePath();
    // When the host path has no device form, the host path itself is recorded.
    return DevicePath::fromHost(host).value_or(host);
}

} // namespace

int runTolvane(QApplication& app, const std::optional<QString>& startPath) {
    SingleInstance instance(HandOver::instanceName);
    if (!instance.claim()) {
        // An empty message always goes first; the folder message follows only when a path was
        // given.
        QList<InstanceMessage> messages{InstanceMessage{}};
        if (startPath)
            messages.append(HandOver::folderMessage(*startPath));
        SingleInstance::sendToRunning(HandOver::instanceName, messages);
        return 0;
    }

    Registry& registry = Registry::global();
    recordProgramPath(registry, programPath());
    AppSettings settings;
    // Defaults are set before loading, so a setting the registry lacks keeps its default.
    setDefaultPaths(settings);
    loadAppSettings(registry, settings);

    AppFrame frame(registry, settings, startPath);
    // The handler captures the frame, so it can only be set once the frame exists. Messages from
    // later starts then go to handleInstanceMessage.
    instance.setHandler(
        [&frame](const InstanceMessage& message) { return frame.handleInstanceMessage(message); });
    TerminationRequest termination;
    // A termination request closes the main window the same way the user would.
    QObject::connect(&termination, &TerminationRequest::requested, &frame, &QWidget::close);
    frame.createPanes();
    return app.exec();
}
