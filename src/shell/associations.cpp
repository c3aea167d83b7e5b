/*
 * Reads and writes the file-type classes under HKEY_CLASSES_ROOT through the Registry object held
 * in an AssocContext. ScanPrograms and ScanExtensions both walk the top-level keys with
 * forEachClassKey, which first empties context.entries. They keep only classes that programEntry
 * accepts: both an open command and a description are present, and the command's program file
 * exists. RegisterProgram, AssociateExtension and DeleteKeyTree change the registry, and
 * FindSelectedEntry maps a selected list row back to its entry by comparing texts.
 */
#include "shell/associations.h"

#include "platform/devicefs.h"
#include "platform/devicepath.h"
#include "platform/filenames.h"
#include "platform/registry.h"
#include "shell/hostprogram.h"
#include "shell/opencommand.h"

#include <QTreeWidget>

namespace {

constexpr int valueChars = 260;
const QString defaultTemplate = QStringLiteral("\"%1\"");

QString iconKeyOf(const QString& className) {
    return className + QStringLiteral("\\DefaultIcon");
}

// An entry for a class whose open command names a program that exists.
std::optional<AssocEntry> programEntry(AssocContext& context, const QString& className) {
    const auto command = classDefaultValue(context.registry, openCommandKeyOf(className));
    const auto description = classDefaultValue(context.registry, className);
    // A class lacking either its open command or its own default value is left out.
    if (!command || !description)
        return std::nullopt;
    const auto exists = [](const std::optional<OpenCommand>& program) {
        return program && DeviceFs::attributes(program->programPath) != INVALID_FILE_ATTRIBUTES;
    };
    // A host program's path may hold ".exe" in a folder's name.
    auto program = parseOpenCommand(*command, context.windowsFolder);
    // The command is tried as a plain command first; only when that yields no existing file is it
    // read again as a host program command.
    if (!exists(program))
        program = parseHostProgramCommand(*command, context.windowsFolder);
    if (!exists(program))
        return std::nullopt;
    AssocEntry entry;
    entry.className = className;
    entry.description = *description;
    entry.programPath = program->programPath;
    entry.parameterTemplate = program->parameterTemplate;
    return entry;
}

// Calls `visit` with the name of every top-level key of HKEY_CLASSES_ROOT, in
// order, after dropping the old entries.
void forEachClassKey(AssocContext& context, const std::function<void(const QString&)>& visit) {
    // This also resets entryUnderEdit, since an index into the old entries would point at the
    // wrong entry or past the end.
    FreeEntries(context);
    Registry& registry = context.registry;
    const auto root = registry.openKey(RegRoot::ClassesRoot, QString());
    if (!root)
        return;
    // Indexes run from 0 until enumSubKey gives nothing, so keys are visited in the registry's
    // order.
    for (int index = 0;; ++index) {
        const auto keyName = registry.enumSubKey(*root, index);
        if (!keyName)
            break;
        visit(*keyName);
    }
}

bool writeDefault(Registry& registry, const QString& keyPath, const QString& value) {
    // Returns false only when createKey yields no key.
    const auto key = registry.createKey(RegRoot::ClassesRoot, keyPath);
    if (!key)
        return false;
    registry.writeString(*key, QString(), value);
    return true;
}

} // namespace

AssocContext::AssocContext(Registry& registry, const QString& windowsFolder, QWidget* owner)
    : registry(registry), windowsFolder(windowsFolder), owner(owner) {}

void FreeEntries(AssocContext& context) {
    context.entries.clear();
    context.entryUnderEdit = -1;
}

void ScanPrograms(AssocContext& context) {
    forEachClassKey(context, [&context](const QString& keyName) {
        QString className = keyName;
        if (className.startsWith(QLatin1Char('.'))) {
            // Of the extensions only the file's own counts, standing for its class.
            if (className.compare(context.extension, Qt::CaseInsensitive) != 0)
                return;
            // For context.extension ".txt", a key ".TXT" matches, and its default value becomes
            // both currentClass and the class scanned. That class can then appear a second time
            // under its own top-level key.
            const auto pointedTo = classDefaultValue(context.registry, className);
            if (!pointedTo)
                return;
            context.currentClass = *pointedTo;
            className = *pointedTo;
        }
        if (auto entry = programEntry(context, className))
            context.entries.push_back(*entry);
    });
}

void ScanExtensions(AssocContext& context) {
    forEachClassKey(context, [&context](const QString& keyName) {
        if (!keyName.startsWith(QLatin1Char('.')))
            return;
        const auto className = classDefaultValue(context.registry, keyName);
        if (!className)
            return;
        auto entry = programEntry(context, *className);
        if (!entry)
            return;
        // The icon is optional: an entry with no DefaultIcon keeps an empty iconFile and index 0.
        if (const auto icon = classDefaultValue(context.registry, iconKeyOf(*className))) {
            const IconLocation location = parseIconLocation(*icon, context.windowsFolder);
            entry->iconFile = location.file;
            entry->iconIndex = location.index;
        }
        // The key ".txt" is stored as "txt", the text FindSelectedEntry compares against with
        // MatchBy::Extension.
        entry->extension = keyName.mid(1);
        context.entries.push_back(*entry);
    });
}

std::optional<QString> classDefaultValue(Registry& registry, const QString& keyPath) {
    const auto key = registry.openKey(RegRoot::ClassesRoot, keyPath);
    if (!key)
        return std::nullopt;
    return registry.readString(*key, QString(), valueChars);
}

QString openCommandKeyOf(const QString& className) {
    return className + QStringLiteral("\\Shell\\Open\\Command");
}

bool RegisterProgram(AssocContext& context, const QString& programPath, const QString& className,
                     const QString& description, const QString& parameterTemplate,
                     const QString& iconFile, int iconIndex) {
    // A program in the Windows folder is stored by its bare name.
    QString program = programPath;
    // For example, with windowsFolder "\Windows", "\Windows\pword.exe" is stored as "pword.exe".
    // The comparison ignores case, and a path without a backslash is left as it is.
    if (DevicePath::parentOf(programPath).compare(context.windowsFolder, Qt::CaseInsensitive) ==
            0 &&
        programPath.contains(QLatin1Char('\\')))
        program = DevicePath::lastComponent(programPath);

    // A host program keeps its whole name: what follows a dot there is no
    // extension ("python3.12" is not "python3").
    QString name = className;
    if (name.isEmpty()) {
        const QString programName = DevicePath::lastComponent(program);
        // Only a name ending in ".exe", in any letter case, goes through withoutExtension; every
        // other name becomes the class name unchanged.
        name = programName.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)
                   ? withoutExtension(programName)
                   : programName;
    }
    const QString text = description.isEmpty() ? name : description;
    // Only a null template takes the default; an empty but non-null template is kept, which leaves
    // the command ending in a space.
    const QString parameters = parameterTemplate.isNull() ? defaultTemplate : parameterTemplate;
    // A program path containing a space is wrapped in quotes before the parameters; with the
    // default template, "pword.exe" gives pword.exe "%1".
    const QString command = program.contains(QLatin1Char(' '))
                                ? QStringLiteral("\"%1\" %2").arg(program, parameters)
                                : QStringLiteral("%1 %2").arg(program, parameters);
    // Joined, not substituted in turn: a path may hold "%1" itself.
    const QString icon =
        (iconFile.isEmpty() ? program : iconFile) + QLatin1Char(',') + QString::number(iconIndex);

    Registry& registry = context.registry;
    // The three writes run in order and stop at the first failure, leaving any keys already
    // written in place.
    return writeDefault(registry, name, text) &&
           writeDefault(registry, openCommandKeyOf(name), command) &&
           writeDefault(registry, iconKeyOf(name), icon);
}

bool AssociateExtension(AssocContext& context, const QString& className) {
    // The extension is written with its leading dot, as ChooseProgram stores it.
    return writeDefault(context.registry, context.extension, className);
}

bool DeleteKeyTree(AssocContext& context, const QString& keyPath) {
    Registry& registry = context.registry;
    const auto key = registry.openKey(RegRoot::ClassesRoot, keyPath);
    if (!key)
        return false;
    // Subkeys first, each by its full path, so no top-level key of the same name is touched.
    while (const auto child = registry.enumSubKey(*key, 0)) {
        // Index 0 is read afresh on each pass because every deletion shifts the remaining subkeys
        // down. The first failure stops the whole deletion, leaving part of the tree behind.
        if (!DeleteKeyTree(context, keyPath + QLatin1Char('\\') + *child))
            return false;
    }
    // The key itself is deleted only once it has no subkeys left.
    return registry.deleteKey(RegRoot::ClassesRoot, keyPath);
}

AssocEntry* FindSelectedEntry(AssocContext& context, const QTreeWidget* list, int column,
                              MatchBy matchBy) {
    const QTreeWidgetItem* selected = nullptr;
    // Only top-level rows are checked, and the first selected one wins.
    for (int row = 0; row < list->topLevelItemCount() && !selected; ++row) {
        if (list->topLevelItem(row)->isSelected())
            selected = list->topLevelItem(row);
    }
    if (!selected)
        return nullptr;
    const QString text = selected->text(column);
    for (AssocEntry& entry : context.entries) {
        // The comparison is exact and case-sensitive; when several entries match, the earliest in
        // scan order is returned.
        if ((matchBy == MatchBy::Description ? entry.description : entry.extension) == text)
            return &entry;
    }
    return nullptr;
}
