/*
 * Splits text read from associations and shortcuts into its parts. An open command becomes a
 * program and a template, an icon value a file and an index, and a shortcut target a path and
 * parameters. inWindowsFolder places any bare name, one without a backslash, in the Windows
 * folder.
 */
#include "shell/opencommand.h"

#include "platform/devicepath.h"

namespace {

// An empty path stays empty instead of becoming the Windows folder itself.
QString inWindowsFolder(const QString& path, const QString& windowsFolder) {
    if (path.isEmpty() || path.contains(QLatin1Char('\\')))
        return path;
    return windowsFolder + QLatin1Char('\\') + path;
}

} // namespace

std::optional<OpenCommand> parseOpenCommand(const QString& command, const QString& windowsFolder) {
    const qsizetype start = command.startsWith(QLatin1Char('"')) ? 1 : 0;
    // Skips each dot not followed by "exe" in any case, so "my.app.exe %1" passes its first dot.
    // "\"\Program Files\app.exe\" \"%1\"" gives the program "\Program Files\app.exe" and the
    // template "\"%1\"".
    qsizetype dot = command.indexOf(QLatin1Char('.'), start);
    while (dot >= 0 &&
           command.mid(dot + 1, 3).compare(QLatin1String("EXE"), Qt::CaseInsensitive) != 0)
        dot = command.indexOf(QLatin1Char('.'), dot + 1);
    if (dot < 0)
        return std::nullopt;
    // Just past the "exe".
    const qsizetype end = dot + 4;
    OpenCommand result;
    result.programPath = inWindowsFolder(command.mid(start, end - start), windowsFolder);
    // The character after ".exe" (a quote or a space) separates the template.
    qsizetype rest = end + 1;
    while (rest < command.size() && command[rest] == QLatin1Char(' '))
        ++rest;
    result.parameterTemplate = rest < command.size() ? command.mid(rest) : QString();
    return result;
}

IconLocation parseIconLocation(const QString& value, const QString& windowsFolder) {
    IconLocation location;
    // The last comma decides, so a file name with commas keeps them.
    const qsizetype comma = value.lastIndexOf(QLatin1Char(','));
    if (comma < 0) {
        location.file = inWindowsFolder(value, windowsFolder);
        return location;
    }
    location.file = inWindowsFolder(value.left(comma), windowsFolder);
    // As far as digits go, with an optional sign.
    const QString number = value.mid(comma + 1).trimmed();
    // "shell.dll,-3" gives index -3, "icons.dll,5x" gives 5, and a part with no digits gives 0.
    qsizetype digits =
        number.startsWith(QLatin1Char('-')) || number.startsWith(QLatin1Char('+')) ? 1 : 0;
    while (digits < number.size() && number[digits].isDigit())
        ++digits;
    location.index = number.left(digits).toInt();
    return location;
}

ShortcutTarget splitShortcutTarget(const QString& target) {
    ShortcutTarget result;
    const bool quoted = target.startsWith(QLatin1Char('"'));
    const qsizetype start = quoted ? 1 : 0;
    const qsizetype end = target.indexOf(QLatin1Char(quoted ? '"' : ' '), start);
    // Written by hand, a target may use "/": it is read as a typed path is.
    if (end < 0) {
        result.path = DevicePath::fromTyped(target.mid(start));
        return result;
    }
    result.path = DevicePath::fromTyped(target.mid(start, end - start));
    qsizetype rest = end + 1;
    while (rest < target.size() && target[rest] == QLatin1Char(' '))
        ++rest;
    result.parameters = target.mid(rest);
    return result;
}
