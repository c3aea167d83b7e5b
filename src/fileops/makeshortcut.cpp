/*
 * Builds a shortcut's file name from the source name and the settings, then tries the numbered
 * names of that series in turn until one shortcut file is created in the target folder.
 */
#include "fileops/makeshortcut.h"

#include "common/viewsettings.h"
#include "platform/devicepath.h"
#include "platform/filenames.h"
#include "platform/shortcutfile.h"

namespace {

constexpr int shortcutNameAttempts = 511;

// Attempt 1 carries no number: base "Notes" with mention gives "Shortcut to Notes.lnk", attempt 2
// gives "Shortcut to Notes (2).lnk".
QString shortcutName(const QString& base, int attempt, bool mention) {
    QString name = mention ? QStringLiteral("Shortcut to ") + base : base;
    if (attempt > 1)
        name += QStringLiteral(" (%1)").arg(attempt);
    return name + QStringLiteral(".lnk");
}

} // namespace

void MakeShortcut(const FolderViewSettings& settings, const QString& targetFolder,
                  const QString& sourceFolder, const QString& sourceName) {
    const QString target =
        QLatin1Char('"') + DevicePath::join(sourceFolder, sourceName) + QLatin1Char('"');
    // Folders lose their "extension" too: My.Data gives "Shortcut to My".
    const bool cutExtension = settings.view.HideExtensions || settings.NoExtShortcut;
    const QString base = cutExtension ? withoutExtension(sourceName) : sourceName;
    const bool mention = !settings.view.NoShortcutMention;
    // Any failure of create moves on to the next number; after 511 failures the function returns
    // with nothing made.
    for (int attempt = 1; attempt <= shortcutNameAttempts; ++attempt) {
        const QString path = DevicePath::join(targetFolder, shortcutName(base, attempt, mention));
        if (ShortcutFile::create(path, target))
            return;
    }
}
