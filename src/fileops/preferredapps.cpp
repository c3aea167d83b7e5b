/*
 * Lists the preferred-application folder's .exe and .lnk files and sorts them by name. It keeps
 * the first ten and turns each into a label and a program path. Shortcuts are followed to their
 * targets, with any arguments after a quoted path dropped.
 */
#include "fileops/preferredapps.h"

#include "platform/devicefs.h"
#include "platform/devicepath.h"
#include "platform/fileattributes.h"
#include "platform/filenames.h"
#include "platform/shortcutfile.h"
#include "view/sortorder.h"

#include <algorithm>

namespace {

// A quoted program path ends at its closing quote; what follows are arguments.
QString withoutArguments(const QString& program) {
    // An unquoted program is returned whole, arguments included.
    if (!program.startsWith(QLatin1Char('"')))
        return program;
    const qsizetype end = program.indexOf(QLatin1Char('"'), 1);
    // Example: `"C:\Apps\ed.exe" -n` gives C:\Apps\ed.exe; with no closing quote, everything after
    // the opening quote is kept.
    return end < 0 ? program.mid(1) : program.mid(1, end - 1);
}

} // namespace

std::vector<PreferredApp> readPreferredApps(const QString& folder) {
    QStringList names;
    DeviceFs::enumerateFolder(folder, [&](const FindData& data) {
        // Directories are skipped even when their names end in ".exe" or ".lnk".
        if (data.attributes & FILE_ATTRIBUTE_DIRECTORY)
            return;
        const QString extension = extensionOf(data.name);
        if (extension.compare(QLatin1String(".exe"), Qt::CaseInsensitive) == 0 ||
            extension.compare(QLatin1String(".lnk"), Qt::CaseInsensitive) == 0)
            names.append(data.name);
    });
    // A folder lists in no particular order; the menu is in name order.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return compareNames(a, b) < 0; });
    std::vector<PreferredApp> apps;
    for (const QString& name : names) {
        // The cut comes after sorting, so the ten kept are the first by name, not the first
        // enumerated.
        if (int(apps.size()) == maxPreferredApps)
            break;
        const QString path = DevicePath::join(folder, name);
        const bool isShortcut =
            extensionOf(name).compare(QLatin1String(".lnk"), Qt::CaseInsensitive) == 0;
        // A shortcut whose target cannot be read gives an empty program but is still listed.
        const QString program = isShortcut ? ShortcutFile::target(path).value_or(QString()) : path;
        apps.push_back({withoutExtension(name), withoutArguments(program)});
    }
    return apps;
}
