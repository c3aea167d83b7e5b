/*
 * Turns the program's arguments into a start folder: each argument is decoded as host text, the
 * arguments are joined into one line, that line is matched against the folder switch or a leading
 * quote, and the result is put into device form.
 */
#include "app/commandline.h"

#include "platform/devicepath.h"
#include "platform/hostencoding.h"

#include <QStringList>

std::optional<QString> parseCommandLine(const QString& commandLine) {
    static const QString folderSwitch = QStringLiteral("/FOLDER:");
    // The switch is tested before the empty check and only in upper case, so "/folder:x" is taken
    // as the whole line.
    if (commandLine.startsWith(folderSwitch, Qt::CaseSensitive))
        return commandLine.mid(folderSwitch.size());
    if (commandLine.isEmpty())
        return std::nullopt;
    if (commandLine.front() == QLatin1Char('"')) {
        const QString rest = commandLine.mid(1);
        const qsizetype close = rest.indexOf(QLatin1Char('"'));
        // A quote that is never closed takes the rest of the line, quote dropped.
        return close < 0 ? rest : rest.left(close);
    }
    return commandLine;
}

std::optional<QString> startPathOf(int argc, const char* const argv[]) {
    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments.append(HostEncoding::textFromHost(argv[index]));
    const auto path = parseCommandLine(arguments.join(QLatin1Char(' ')));
    if (!path)
        return std::nullopt;
    return DevicePath::fromTyped(*path);
}
