#pragma once

#include <QString>

#include <optional>

// The start folder named by the command line: "/FOLDER:" and everything
// after it, a quoted path, or the whole line; nothing for an empty line.
std::optional<QString> parseCommandLine(const QString& commandLine);

// The start folder, in device form, named by the program's arguments (argv
// after the program's own name) joined with single spaces into the one
// command line. Each is read losslessly as host text, so that a folder whose
// host name is not UTF-8 is named exactly.
std::optional<QString> startPathOf(int argc, const char* const argv[]);
