/*
 * Recognises programs that are named without ".exe". parseHostProgramCommand splits an open
 * command at a closing quote or the first space instead of at ".exe". Both it and isProgramFile
 * rely on isNativeProgram, which turns the device path into host bytes and asks NativeExecutable.
 */
#include "shell/hostprogram.h"

#include "platform/devicefs.h"
#include "platform/devicepath.h"
#include "shell/nativeexecutable.h"

namespace {

bool isNativeProgram(const QString& devicePath) {
    // A device path with no host form is never a program.
    const auto host = DevicePath::toHostBytes(devicePath);
    return host && NativeExecutable::isNativeExecutable(*host);
}

} // namespace

std::optional<OpenCommand> parseHostProgramCommand(const QString& command,
                                                   const QString& windowsFolder) {
    const bool quoted = command.startsWith(QLatin1Char('"'));
    const qsizetype start = quoted ? 1 : 0;
    // With no closing quote or space, the whole rest is the program: "\"editor" gives "editor".
    qsizetype end = command.indexOf(QLatin1Char(quoted ? '"' : ' '), start);
    if (end < 0)
        end = command.size();
    OpenCommand result;
    result.programPath = command.mid(start, end - start);
    if (result.programPath.isEmpty())
        return std::nullopt;
    // "editor %1" with the folder "\Windows" gives the program "\Windows\editor" and the template
    // "%1".
    if (!result.programPath.contains(QLatin1Char('\\')))
        result.programPath = windowsFolder + QLatin1Char('\\') + result.programPath;
    if (!isNativeProgram(result.programPath))
        return std::nullopt;
    qsizetype rest = end + 1;
    while (rest < command.size() && command[rest] == QLatin1Char(' '))
        ++rest;
    result.parameterTemplate = rest < command.size() ? command.mid(rest) : QString();
    return result;
}

bool isProgramFile(const QString& devicePath) {
    const std::uint32_t attributes = DeviceFs::attributes(devicePath);
    // A missing path or a folder returns false before any file is read.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    return devicePath.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) ||
           isNativeProgram(devicePath);
}
