#pragma once

#include <QString>

#include <optional>

// An open command ("\"\Program Files\app.exe\" \"%1\"", "pword.exe %1") split
// into the program path and the parameter template. The program is the text
// up to the first ".exe"; a bare file name lies in the Windows folder.
struct OpenCommand {
    QString programPath;
    QString parameterTemplate;
};

// Nothing when the command names no ".exe". Whether the program exists is
// the caller's question.
std::optional<OpenCommand> parseOpenCommand(const QString& command, const QString& windowsFolder);

// A DefaultIcon value "file,index": the file before the last "," (a bare name
// lies in the Windows folder) and the decimal index after it (0 without one).
struct IconLocation {
    QString file;
    int index = 0;
};
IconLocation parseIconLocation(const QString& value, const QString& windowsFolder);

// A shortcut's target text split into the target path, in device form, and
// its parameters as written.
struct ShortcutTarget {
    QString path;
    QString parameters;
};
ShortcutTarget splitShortcutTarget(const QString& target);
