#include "shell/shellexecute.h"

#include "platform/devicepath.h"
#include "platform/filenames.h"
#include "platform/hostencoding.h"
#include "platform/registry.h"
#include "shell/associations.h"
#include "shell/nativeexecutable.h"
#include "shell/opencommand.h"

#include <QDesktopServices>
#include <QProcess>
#include <QScopeGuard>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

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

// Text for a host program; text with no host form goes as Qt would write it.
QByteArray hostText(const QString& text) {
    return HostEncoding::textToHost(text).value_or(text.toUtf8());
}

// An argument that is a device path reaches the host program as a host path.
QByteArray hostArgument(const QString& argument) {
    if (argument.startsWith(QLatin1Char('\\'))) {
        if (const auto path = DevicePath::toHostBytes(argument))
            return *path;
    }
    return hostText(argument);
}

QList<QByteArray> hostArguments(const QStringList& arguments) {
    QList<QByteArray> host;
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
        const auto host = DevicePath::toHostBytes(inWindows);
        if (host && ::access(host->constData(), X_OK) == 0)
            result.program = inWindows;
    }
    return result;
}

// Starts a program with exactly these bytes as its argument vector (QProcess
// would write QStrings as UTF-8 and lose the bytes that are not), in a session
// of its own, with our environment and standard channels, in the working
// folder when one is given. Nothing waits for it but a thread that reaps it.
bool startDetached(const QByteArray& program, const QList<QByteArray>& arguments,
                   const QByteArray& workingFolder) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.constData()));
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    const auto release = qScopeGuard([&] {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    });
    if (!workingFolder.isEmpty() &&
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.constData()) != 0)
        return false;
    // No signal blocked and every one at its default, whatever we ignore
    // ourselves (a broken pipe, for one).
    sigset_t signalSet;
    sigemptyset(&signalSet);
    posix_spawnattr_setsigmask(&attributes, &signalSet);
    sigfillset(&signalSet);
    posix_spawnattr_setsigdefault(&attributes, &signalSet);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t child = 0;
    // The "p" form looks a bare name up on the search path, as QProcess does;
    // it runs no shell, not even for a file without "#!".
    if (posix_spawnp(&child, program.constData(), &actions, &attributes, argv.data(), environ) != 0)
        return false;
    std::thread([child] {
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

// The "file:" URL of a host path, its bytes percent-encoded as they are.
QUrl fileUrl(const QByteArray& hostPath) {
    return QUrl::fromEncoded("file://" + hostPath.toPercentEncoding("/"), QUrl::StrictMode);
}

} // namespace

Launch plan(Registry& registry, const QString& devicePath, const QString& parameters,
            const QString& workingFolder, const QString& windowsFolder) {
    Launch launch;
    const auto hostFile = DevicePath::toHostBytes(devicePath);
    if (!hostFile)
        return launch;
    if (!workingFolder.isEmpty())
        launch.workingFolder = DevicePath::toHostBytes(workingFolder).value_or(QByteArray());
    const QStringList typed = QProcess::splitCommand(parameters);

    if (const auto command = registeredCommand(registry, devicePath)) {
        if (const auto parsed = programCommandOf(*command, windowsFolder)) {
            // The template is split before the file goes in, so the file's
            // name, whatever it holds, stays within one argument.
            for (const QString& word : parsed->templateWords)
                launch.arguments.append(hostText(word).replace("%1", *hostFile));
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

Launch planProgram(const QString& programPath, const QString& parameterTemplate,
                   const QString& devicePath) {
    Launch launch;
    const auto hostFile = DevicePath::toHostBytes(devicePath);
    if (!hostFile)
        return launch;
    bool filled = false;
    // Split before the file goes in, so that its name stays one argument.
    for (const QString& word : QProcess::splitCommand(parameterTemplate)) {
        const qsizetype at = filled ? -1 : word.indexOf(QLatin1String("%1"));
        if (at < 0) {
            launch.arguments.append(hostArgument(word));
            continue;
        }
        launch.arguments.append(hostText(word.left(at)) + *hostFile + hostText(word.mid(at + 2)));
        filled = true;
    }
    launch.kind = Launch::Program;
    launch.program = hostArgument(programPath);
    return launch;
}

bool start(const Launch& launch) {
    switch (launch.kind) {
    case Launch::Program:
        return startDetached(launch.program, launch.arguments, launch.workingFolder);
    case Launch::DesktopDefault:
        return QDesktopServices::openUrl(fileUrl(launch.file));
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
