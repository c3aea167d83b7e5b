#include "shell/shellexecute.h"

#include "platform/devicepath.h"
#include "platform/registry.h"
#include "shell/opencommand.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace ShellExecute {

namespace {

constexpr int valueChars = 260;

std::optional<QString> defaultValue(Registry& registry, const QString& keyPath)
{
    const auto key = registry.openKey(RegRoot::ClassesRoot, keyPath);
    if (!key)
        return std::nullopt;
    return registry.readString(*key, QString(), valueChars);
}

// The open command registered for the file's extension.
std::optional<QString> registeredCommand(const QString& devicePath)
{
    const QString name = DevicePath::lastComponent(devicePath);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return std::nullopt;
    Registry& registry = Registry::global();
    const auto className = defaultValue(registry, name.mid(dot));
    if (!className || className->isEmpty())
        return std::nullopt;
    return defaultValue(registry, *className + QStringLiteral("\\Shell\\Open\\Command"));
}

// An argument that is a device path reaches the host program as a host path.
QString hostArgument(const QString& argument)
{
    if (!argument.startsWith(QLatin1Char('\\')))
        return argument;
    return DevicePath::toHost(argument).value_or(argument);
}

QStringList hostArguments(const QStringList& arguments)
{
    QStringList host;
    for (const QString& argument : arguments)
        host.append(hostArgument(argument));
    return host;
}

} // namespace

Launch plan(const QString& devicePath, const QString& parameters, const QString& workingFolder,
            const QString& windowsFolder)
{
    Launch launch;
    const auto hostFile = DevicePath::toHost(devicePath);
    if (!hostFile)
        return launch;
    launch.workingFolder = workingFolder.isEmpty() ? QString() : DevicePath::toHost(workingFolder).value_or(QString());
    const QStringList typed = QProcess::splitCommand(parameters);

    if (const auto command = registeredCommand(devicePath)) {
        if (const auto parsed = parseOpenCommand(*command, windowsFolder)) {
            // The template is split first, so the file's name, whatever it
            // holds, stays within one argument.
            for (QString argument : QProcess::splitCommand(parsed->parameterTemplate))
                launch.arguments.append(argument.replace(QLatin1String("%1"), *hostFile));
            launch.arguments += hostArguments(typed);
            launch.kind = Launch::Program;
            launch.program = hostArgument(parsed->programPath);
            return launch;
        }
    }
    const QFileInfo info(*hostFile);
    if (info.isFile() && info.isExecutable()) {
        launch.kind = Launch::Program;
        launch.program = *hostFile;
        launch.arguments = hostArguments(typed);
        return launch;
    }
    launch.kind = Launch::DesktopDefault;
    launch.file = *hostFile;
    return launch;
}

bool start(const Launch& launch)
{
    switch (launch.kind) {
    case Launch::Program:
        return QProcess::startDetached(launch.program, launch.arguments, launch.workingFolder);
    case Launch::DesktopDefault:
        return QDesktopServices::openUrl(QUrl::fromLocalFile(launch.file));
    case Launch::Nothing:
        return false;
    }
    return false;
}

bool open(const QString& devicePath, const QString& parameters, const QString& workingFolder,
          const QString& windowsFolder)
{
    return start(plan(devicePath, parameters, workingFolder, windowsFolder));
}

} // namespace ShellExecute
