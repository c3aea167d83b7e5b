#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class Registry;

// Opening a file the way the desktop does, never through a command shell.
namespace ShellExecute {

// What opening a file comes down to: a program started with an argument
// vector, or the desktop's default application for the file. Everything is
// in the host's bytes, so that a host name that is not text reaches the
// program or the desktop as it is.
struct Launch {
    enum Kind { Program, DesktopDefault, Nothing };
    Kind kind = Nothing;
    QByteArray program;          // host path, or a name looked for on the search path
    QList<QByteArray> arguments; // host paths where the text named a device path
    QByteArray file;             // host path, for the desktop's default application
    QByteArray workingFolder;    // host path or empty
};

// A file whose extension has an open command in HKEY_CLASSES_ROOT starts
// that program with "%1" filled in (and the typed parameters after it); a
// native executable runs itself with the parameters; anything else, scripts
// and documents whatever their execute bit, goes to the desktop's default
// application. Parameters are split like a command line but never
// interpreted.
Launch plan(Registry& registry, const QString& devicePath, const QString& parameters,
            const QString& workingFolder, const QString& windowsFolder);
// A chosen program started for a file: the template's first "%1" is the
// file, a template without one is used alone.
Launch planProgram(const QString& programPath, const QString& parameterTemplate,
                   const QString& devicePath);
// Starts what the plan says; false when it could not be started. Never waits
// for the program. The desktop is handed a "file:" URL of the exact host path.
bool start(const Launch& launch);
// plan, then start.
bool open(Registry& registry, const QString& devicePath, const QString& parameters,
          const QString& workingFolder, const QString& windowsFolder);

} // namespace ShellExecute
