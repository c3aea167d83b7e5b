/*
 * Builds property contexts for a selection, a shown folder or the device root, and picks which
 * sheet a context gets. All the factories go through ofSelection, which takes the holding folder
 * from the first entry.
 */
#include "properties/propscontext.h"

#include "platform/devicepath.h"
#include "platform/filenames.h"
#include "view/rootdisplayname.h"

PropsContext PropsContext::ofSelection(std::vector<FileOpEntry> entries) {
    PropsContext context;
    if (!entries.empty())
        context.folder = entries.front().folder;
    context.entries = std::move(entries);
    return context;
}

PropsContext PropsContext::ofFolder(const QString& path) {
    FileOpEntry entry;
    entry.kind = Folder;
    entry.folder = DevicePath::parentOf(path);
    entry.name = DevicePath::lastComponent(path);
    return ofSelection({entry});
}

PropsContext PropsContext::ofRoot() {
    FileOpEntry entry;
    entry.kind = Folder;
    entry.name = RootDisplayName();
    PropsContext context = ofSelection({entry});
    // The root entry has no folder, and pathOf ignores its name and gives the empty path for it.
    context.root = true;
    return context;
}

QString PropsContext::pathOf(const FileOpEntry& entry) const {
    return root ? QString() : DevicePath::join(entry.folder, entry.name);
}

SheetKind sheetKindOf(const PropsContext& context) {
    // Two or more entries are checked first, so their kinds never matter. A single file ending in
    // .lnk in any case, such as "A.LNK", is a shortcut.
    if (context.entries.size() >= 2)
        return SheetKind::Several;
    if (context.entries.empty())
        return SheetKind::None;
    const FileOpEntry& entry = context.entries.front();
    if (entry.kind == Folder)
        return SheetKind::Folder;
    if (entry.kind != File)
        return SheetKind::None;
    const bool shortcut =
        extensionOf(entry.name).compare(QLatin1String(".lnk"), Qt::CaseInsensitive) == 0;
    return shortcut ? SheetKind::Shortcut : SheetKind::File;
}
