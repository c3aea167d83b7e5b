#include "properties/applyproperties.h"

#include "platform/devicefileops.h"
#include "platform/devicefs.h"
#include "platform/devicepath.h"
#include "platform/filenames.h"
#include "properties/propscontext.h"
#include "properties/shortcutretarget.h"

namespace {

const QString cannotRename = QStringLiteral("This file cannot be renamed.");
constexpr std::uint32_t editableAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;

// A name that stays in the entry's folder: no separator, nor a name that
// stands for a folder itself.
bool staysInFolder(const QString& name) {
    return !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char('/')) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

// The new name's checks; false (after its message) when no rename may follow.
bool nameMayApply(const PropsContext& context, const ApplyHost& host) {
    if (context.root)
        return false; // the device itself has no name on disk
    if (context.newName.isEmpty() || !staysInFolder(context.newName)) {
        host.message(cannotRename);
        return false;
    }
    return true;
}

} // namespace

bool ApplyProperties(PropsContext& context, bool hideExtensions, const ApplyHost& host) {
    if (context.entries.size() != 1)
        return false;
    const FileOpEntry& entry = context.entries.front();
    const QString oldPath = context.pathOf(entry);
    bool changed = false;

    const bool renameAllowed = nameMayApply(context, host);
    if (hideExtensions && entry.kind == File)
        context.newName += extensionOf(entry.name);

    if (sheetKindOf(context) == SheetKind::Shortcut && context.newTarget != context.oldTarget) {
        if (context.newTarget.isEmpty()) {
            host.message(QStringLiteral("No Link-Target."));
        } else if (RetargetShortcut(oldPath, context.newTarget)) {
            host.iconChanged(oldPath);
            changed = true;
        } else {
            host.message(QStringLiteral("This link target cannot be changed."));
        }
    }

    if (context.attributes != context.initialAttributes) {
        // Read back: a name's leading dot keeps a file hidden whatever is stored.
        if (DeviceFs::setAttributes(oldPath, context.attributes) &&
            (DeviceFs::attributes(oldPath) & editableAttributes) ==
                (context.attributes & editableAttributes))
            changed = true;
        else
            host.message(QStringLiteral("These attributes cannot be changed."));
    }

    if (renameAllowed && context.newName != entry.name) {
        if (DeviceFs::moveFile(oldPath, DevicePath::join(entry.folder, context.newName)))
            return true;
        host.message(cannotRename);
    }
    context.newName = entry.name;
    return changed;
}
