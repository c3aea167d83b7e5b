/*
 * Runs the Choose Program dialog for one file. ChooseProgram stores the file, its extension and
 * the two flags in the context; the dialog then scans the registered programs into
 * context.entries, lists their descriptions and selects the file's current class. Browse registers
 * a picked program, rescans and selects it by path. OK can point the extension at the chosen class
 * and, with launchFlag, opens the file with the chosen program. ChooseProgramForSelection starts
 * all this for the folder view's first selected file.
 */
#include "shell/chooseprogram.h"

#include "platform/devicepath.h"
#include "platform/dialogplacement.h"
#include "shell/associations.h"
#include "shell/programfiledialog.h"
#include "shell/programlist.h"
#include "shell/shellexecute.h"
#include "view/folderview.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

ChooseProgramDialog::ChooseProgramDialog(AssocContext& context)
    : QDialog(context.owner), m_context(context), m_list(new QTreeWidget(this)),
      m_always(new QCheckBox(QStringLiteral("Always use this program to open these files"), this)),
      m_browse(new QPushButton(QStringLiteral("&Browse..."), this)) {
    setWindowTitle(QStringLiteral("Choose Program (%1)").arg(context.fileName));
    m_list->setObjectName(QStringLiteral("ProgramList"));
    m_always->setObjectName(QStringLiteral("Always"));
    ProgramList::setUp(m_list, 1);
    m_list->setHeaderHidden(true);
    m_list->setSortingEnabled(true);
    m_list->sortByColumn(0, Qt::AscendingOrder);
    // When the caller already requires the association, the box is shown checked and cannot be
    // cleared.
    if (context.alwaysFlag) {
        m_always->setChecked(true);
        m_always->setEnabled(false);
    }
    connect(m_browse, &QPushButton::clicked, this, &ChooseProgramDialog::browse);
    // Double-clicking a row acts like OK, associating and launching just as accept does.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &ChooseProgramDialog::accept);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(m_always, 1);
    row->addWidget(m_browse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(row);
    layout->addWidget(buttons);
    resize(420, 320);
    centreOnMainWindow(this, context.owner);

    // The scan runs last so the list exists to be filled. It also sets currentClass when the
    // file's extension key names a class; otherwise currentClass keeps its earlier value and
    // nothing may be selected.
    ScanPrograms(m_context);
    fillList(SelectBy::CurrentClass);
}

void ChooseProgramDialog::fillList(SelectBy selectBy, const QString& programPath) {
    ProgramList::fill(m_list, m_context,
                      [](const AssocEntry& entry) { return QStringList{entry.description}; });
    QTreeWidgetItem* selected = nullptr;
    // Rows go in scan order: the last match in that order stays selected.
    for (int index = 0; index < int(m_context.entries.size()); ++index) {
        const AssocEntry& entry = m_context.entries[std::size_t(index)];
        const bool matches =
            selectBy == SelectBy::CurrentClass
                ? entry.className.compare(m_context.currentClass, Qt::CaseInsensitive) == 0
                : entry.programPath.compare(programPath, Qt::CaseInsensitive) == 0;
        if (matches)
            selected = ProgramList::rowOf(m_list, index);
    }
    if (selected) {
        m_list->setCurrentItem(selected);
        m_list->scrollToItem(selected);
    }
    m_list->setFocus();
}

void ChooseProgramDialog::browse() {
    const auto chosen = askProgramPath(this, m_context.windowsFolder);
    // Only registered here; the extension is pointed at it by OK with the box checked.
    if (!chosen || !RegisterProgram(m_context, *chosen, {}, {}, QString(), {}, 0))
        return;
    ScanPrograms(m_context);
    // The rescan replaces every entry, so the new program is found again by its path.
    fillList(SelectBy::ProgramPath, *chosen);
}

void ChooseProgramDialog::accept() {
    // The first entry in scan order with the selected row's text.
    if (const AssocEntry* entry = FindSelectedEntry(m_context, m_list, 0, MatchBy::Description)) {
        if (m_always->isChecked())
            AssociateExtension(m_context, entry->className);
        if (m_context.launchFlag) {
            const QString file = DevicePath::join(m_context.folder, m_context.fileName);
            ShellExecute::start(
                ShellExecute::planProgram(entry->programPath, entry->parameterTemplate, file));
        }
    }
    // The dialog closes as accepted even when no row is selected.
    QDialog::accept();
}

int ChooseProgram(AssocContext& context, const QString& folder, const QString& fileName,
                  bool alwaysFlag, bool launchFlag) {
    context.folder = folder;
    context.fileName = fileName;
    context.alwaysFlag = alwaysFlag;
    context.launchFlag = launchFlag;
    // The extension runs from the last dot: "a.b.doc" gives ".doc", and ".profile" gives the whole
    // name. A name with no dot returns 0 without showing the dialog, after the context fields have
    // already been set.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return 0;
    context.extension = fileName.mid(dot);
    ChooseProgramDialog dialog(context);
    return dialog.exec() == QDialog::Accepted ? 1 : 0;
}

void ChooseProgramForSelection(FolderView& view, const QString& windowsFolder,
                               QWidget* mainWindow) {
    const int row = view.firstSelectedRow();
    // Any row that is not a File, or no selection at all, does nothing.
    if (row < 0 || view.model().item(row).kind != File)
        return;
    const FileItem& item = view.model().item(row);
    // The entry's own folder: among the search results the list shows no real folder.
    const QString folder = item.folder;
    const QString name = item.name;
    AssocContext context(view.registry(), windowsFolder, mainWindow);
    // The association box starts unchecked, and the file is launched on OK.
    ChooseProgram(context, folder, name, false, true);
}
