#include "shell/shellexecute.h"

#include "platform/devicepath.h"
#include "platform/filenames.h"
#include "platform/registry.h"
#include "shell/associations.h"
#include "shell/nativeexecutable.h"
#include "shell/opencommand.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace ShellExecute {

namespace {

// The open command registered for the file's extension.
std::optional<QString> registeredCommand(Registry& registry, const QString& devicePath) {
    const QString extension = extensionOf(DevicePath::lastComponent(devicePath));
    if (extension.isEmpty())
        return std::nullopt;
    const auto className = classDefaultValue(registry, extension);
    if (!className || className->isEmpty())
        return std::nullopt;
    return classDefaultValue(registry, openCommandKeyOf(*className));
}

// An argument that is a device path reaches the host program as a host path.
QString hostArgument(const QString& argument) {
    if (!argument.startsWith(QLatin1Char('\\')))
        return argument;
    return DevicePath::toHost(argument).value_or(argument);
}

QStringList hostArguments(const QStringList& arguments) {
    QStringList host;
    for (const QString& argument : arguments)
        host.append(hostArgument(argument));
    return host;
}

// A registered program and the words of its command after it.
struct ProgramCommand {
    QString program;
    QStringList templateWords;
};

// The program of an open command: up to its ".exe" as the device writes
// them, else the command's first word, as host programs are named. A bare
// name is looked for in the Windows folder, then on the search path.
std::optional<ProgramCommand> programCommandOf(const QString& command,
                                               const QString& windowsFolder) {
    if (const auto parsed = parseOpenCommand(command, windowsFolder))
        return ProgramCommand{parsed->programPath,
                              QProcess::splitCommand(parsed->parameterTemplate)};
    QStringList words = QProcess::splitCommand(command);
    if (words.isEmpty())
        return std::nullopt;
    ProgramCommand result{words.takeFirst(), words};
    if (!result.program.contains(QLatin1Char('\\'))) {
        const QString inWindows = windowsFolder + QLatin1Char('\\') + result.program;
        const auto host = DevicePath::toHost(inWindows);
        if (host && QFileInfo(*host).isExecutable())
            result.program = inWindows;
    }
    return result;
}

} // namespace

Launch plan(Registry& registry, const QString& devicePath, const QString& parameters,
            const QString& workingFolder, const QString& windowsFolder) {
    Launch launch;
    const auto hostFile = DevicePath::toHost(devicePath);
    if (!hostFile)
        return launch;
    launch.workingFolder =
        workingFolder.isEmpty() ? QString() : DevicePath::toHost(workingFolder).value_or(QString());
    const QStringList typed = QProcess::splitCommand(parameters);

    if (const auto command = registeredCommand(registry, devicePath)) {
        if (const auto parsed = programCommandOf(*command, windowsFolder)) {
            // The template is split before the file goes in, so the file's
            // name, whatever it holds, stays within one argument.
            for (QString word : parsed->templateWords)
                launch.arguments.append(word.replace(QLatin1String("%1"), *hostFile));
            launch.arguments += hostArguments(typed);
            launch.kind = Launch::Program;
            launch.program = hostArgument(parsed->program);
            return launch;
        }
    }
    if (NativeExecutable::isNativeExecutable(*hostFile)) {
        launch.kind = Launch::Program;
        launch.program = *hostFile;
        launch.arguments = hostArguments(typed);
        return launch;
    }
    launch.kind = Launch::DesktopDefault;
    launch.file = *hostFile;
    return launch;
}

bool start(const Launch& launch) {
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

bool open(Registry& registry, const QString& devicePath, const QString& parameters,
          const QString& workingFolder, const QString& windowsFolder) {
    return start(plan(registry, devicePath, parameters, workingFolder, windowsFolder));
}

} // namespace ShellExecute
