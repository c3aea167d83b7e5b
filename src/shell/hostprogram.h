#pragma once

#include "shell/opencommand.h"

#include <QString>

#include <optional>

// Programs of this host are named without ".exe": such a path is a program
// when it is a native executable.

// An open command whose program is named without ".exe": the text in
// quotes, or up to the first space, and the template after it. A bare name
// lies in the Windows folder. Nothing unless that names a native executable.
std::optional<OpenCommand> parseHostProgramCommand(const QString& command,
                                                   const QString& windowsFolder);

// Whether a device path names a program: a file named ".exe", or a native
// executable.
bool isProgramFile(const QString& devicePath);
