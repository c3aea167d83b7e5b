#pragma once

#include <QString>

#include <optional>

// The start folder named by the command line: "/FOLDER:" and everything
// after it, a quoted path, or the whole line; nothing for an empty line.
std::optional<QString> parseCommandLine(const QString& commandLine);
