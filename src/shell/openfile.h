#pragma once

#include <QString>

#include <functional>

class FolderView;

// Opens a file the user activated: a shortcut is followed (a folder behind
// it is listed), an archive may be extracted when archives open here, and
// anything else is opened by the desktop. True when something was done.
// `extractSelection` extracts the archive as the Extract command does; it is
// called only when archives open here and the archive's library is present.
bool OpenFile(FolderView& view, const QString& path, const QString& windowsFolder,
              const std::function<bool()>& extractSelection);
