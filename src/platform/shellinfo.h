#pragma once

#include <QIcon>
#include <QString>

// What the desktop knows about a file: its type name and its icon.
namespace ShellInfo {

// The description of the file's class in HKEY_CLASSES_ROOT when its
// extension has one, else the desktop's name for its type; may be empty.
QString typeName(const QString& devicePath);
// The icon theme's icon for the file's type.
QIcon fileIcon(const QString& devicePath);

} // namespace ShellInfo
