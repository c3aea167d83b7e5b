#pragma once

#include <QString>

// The one split of a file name into base name and extension. The extension
// starts at the last "."; a leading dot (".profile") names a hidden file and
// starts no extension, so such a name never shows as empty.

// The name's extension with its dot, or an empty string.
QString extensionOf(const QString& name);
// The same as a view into `name`, for comparisons that copy nothing.
QStringView extensionView(QStringView name);
// The name without its extension (the whole name when it has none).
QString withoutExtension(const QString& name);

// The name of a new folder at the n-th try: "New Folder", "New Folder(2)", ...
QString newFolderName(int attempt);
