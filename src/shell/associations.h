#pragma once

#include <QString>

#include <optional>
#include <vector>

class QTreeWidget;
class QWidget;
class Registry;

// One program or one registered extension, as the lists show them.
struct AssocEntry {
    QString extension; // without its dot; only for registered extensions
    QString className;
    QString description;
    QString programPath;
    QString parameterTemplate;
    QString iconFile; // only for registered extensions
    int iconIndex = 0;
    int imageIndex = 0;
};

// The working object of one run of Choose Program or of the File Types page.
struct AssocContext {
    AssocContext(Registry& registry, const QString& windowsFolder, QWidget* owner);

    Registry& registry;
    QString windowsFolder;
    QWidget* owner;
    bool alwaysFlag = false;
    bool launchFlag = false;
    std::vector<AssocEntry> entries;
    int entryUnderEdit = -1;
    QString folder;
    QString fileName;
    QString currentClass;
    QString newExtension;
    QString extension; // the file name's text from its last "."
    bool sortAscending = true;
};

// The classes whose open command names an existing program, in registry
// order; the extension key matching the context's extension counts as its class.
void ScanPrograms(AssocContext& context);
// The registered extensions whose class opens with an existing program.
void ScanExtensions(AssocContext& context);
void FreeEntries(AssocContext& context);

// Writes the program's class with its description, open command and icon;
// false when a key could not be created. Empty strings take the defaults.
bool RegisterProgram(AssocContext& context, const QString& programPath, const QString& className,
                     const QString& description, const QString& parameterTemplate,
                     const QString& iconFile, int iconIndex);
// Points the context's extension at a class.
bool AssociateExtension(AssocContext& context, const QString& className);
// Deletes a key of HKEY_CLASSES_ROOT with everything below it.
bool DeleteKeyTree(AssocContext& context, const QString& keyPath);

// The default value of a key of HKEY_CLASSES_ROOT.
std::optional<QString> classDefaultValue(Registry& registry, const QString& keyPath);
// "%s\Shell\Open\Command" of a class.
QString openCommandKeyOf(const QString& className);

enum class MatchBy { Description = 0, Extension = 1 };
// The entry whose description or extension is the text of `column` in the
// list's first selected row; nullptr when none.
AssocEntry* FindSelectedEntry(AssocContext& context, const QTreeWidget* list, int column,
                              MatchBy matchBy);
