#pragma once

#include <QString>

#include <optional>

// Device paths are absolute, "\"-separated, at most 259 characters; the empty
// string is the root. Only this layer turns them into host paths below the
// device root (TOLVANE_ROOT, default "/").
namespace DevicePath {

constexpr int maxLength = 259;

// The host folder that is the device's root, without a trailing slash ("" for "/").
QString hostRoot();
// Re-reads TOLVANE_ROOT (tests change it).
void resetHostRoot();

// The host path of a device path, or nothing when the path would leave the
// root (a ".." component, a NUL) or is too long: such a path does not exist.
std::optional<QString> toHost(const QString& devicePath);
// The device path of a host path inside the root, or nothing outside it.
std::optional<QString> fromHost(const QString& hostPath);

// A typed path with "/" separators in the device form.
QString fromTyped(const QString& typed);

// The text after the last backslash (the whole path when it has none).
QString lastComponent(const QString& path);
// The path cut at its last backslash ("" when it has none).
QString parentOf(const QString& path);
// "%s\%s" of a folder and a name.
QString join(const QString& folder, const QString& name);

} // namespace DevicePath
