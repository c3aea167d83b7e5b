#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Device paths are absolute, "\"-separated, at most 259 characters; the empty
// string is the root. Only this layer turns them into host paths below the
// device root (TOLVANE_ROOT, default "/"), each name through the one lossless
// mapping of HostEncoding.
namespace DevicePath {

constexpr int maxLength = 259;

// The host folder that is the device's root, without a trailing slash ("" for "/").
QByteArray hostRoot();
// Re-reads TOLVANE_ROOT (tests change it).
void resetHostRoot();

// The exact host path of a device path, or nothing when the path would leave
// the root (a ".." component, a NUL), is too long or holds a name with no host
// form: such a path does not exist.
std::optional<QByteArray> toHostBytes(const QString& devicePath);
// The same as text for Qt's file classes, which write names as UTF-8: nothing
// also when the host path is not UTF-8, since Qt would reach another entry.
std::optional<QString> toHost(const QString& devicePath);
// The device path of a host path inside the root, or nothing outside it.
std::optional<QString> fromHost(const QString& hostPath);

// A typed path in the device form: "/" is a separator too, a run of
// separators counts as one, a trailing one is dropped, and separators alone
// name the root ("").
QString fromTyped(const QString& typed);

// The text after the last backslash (the whole path when it has none).
QString lastComponent(const QString& path);
// The path cut at its last backslash ("" when it has none).
QString parentOf(const QString& path);
// "%s\%s" of a folder and a name.
QString join(const QString& folder, const QString& name);

} // namespace DevicePath
