#pragma once

#include <QString>

#include <optional>

// Shortcut files (".lnk") in the device's plain text form: the target's
// length in characters, "#", then the target text (a path, quoted when it
// holds spaces, then any arguments).
namespace ShortcutFile {

// The target text, at most 260 characters; nothing when the file cannot be read.
std::optional<QString> target(const QString& shortcutPath);
// Fails when a file of that name exists already.
bool create(const QString& shortcutPath, const QString& target);

} // namespace ShortcutFile
