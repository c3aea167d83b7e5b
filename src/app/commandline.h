#pragma once

#include <QString>

#include <optional>

// The start folder named by the command line: "/FOLDER:" and everything
// after it, a quoted path, or the whole line; nothing for an empty line.
std::optional<QString> parseCommandLine(const QString& commandLine);

// The one command line of the program's arguments (argv without the
// program's own name): each read losslessly as host text, so that a folder
// whose host name is not UTF-8 is named exactly, joined with single spaces.
QString commandLineOf(int argc, const char* const argv[]);

// The start folder of the program's arguments, in device form.
std::optional<QString> startPathOf(int argc, const char* const argv[]);
