/*
 * Decides how an activated file opens. A shortcut is first resolved to its target, and a folder
 * target is listed in the view. A ".lzh" or ".zip" goes to extractSelection when internal opening
 * and its library are both on. Anything else goes to ShellExecute::open with the target and the
 * shortcut's parameters.
 */
#include "shell/openfile.h"

#include "platform/devicefs.h"
#include "platform/filenames.h"
#include "platform/shortcutfile.h"
#include "platform/waitcursor.h"
#include "shell/opencommand.h"
#include "shell/shellexecute.h"
#include "view/folderview.h"

namespace {

bool sameText(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

} // namespace

bool OpenFile(FolderView& view, const QString& path, const QString& windowsFolder,
              const std::function<bool()>& extractSelection) {
    const QString extension = extensionOf(path);
    QString file = path;
    QString parameters;
    // A shortcut whose target cannot be read is opened as the file itself, with no parameters.
    if (sameText(extension, ".lnk")) {
        if (const auto target = ShortcutFile::target(path)) {
            const ShortcutTarget split = splitShortcutTarget(*target);
            std::uint32_t attributes;
            {
                // The wait cursor shows only while the target's attributes are read.
                WaitCursor wait;
                attributes = DeviceFs::attributes(split.path);
            }
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
                view.list(split.path, 1);
                return true;
            }
            file = split.path;
            parameters = split.parameters;
        }
    }
    // The shortcut's own extension decides, so a shortcut to an archive is opened, not extracted.
    const ArchiverLibs& archivers = view.archivers();
    const bool archiveOpensHere = view.settings().view.OpenArchivesInternally &&
                                  ((archivers.lha && sameText(extension, ".lzh")) ||
                                   (archivers.zip && sameText(extension, ".zip")));
    // Without a callback the archive falls through to the desktop opener.
    if (archiveOpensHere && extractSelection)
        return extractSelection();
    return ShellExecute::open(view.registry(), file, parameters, QString(), windowsFolder);
}
