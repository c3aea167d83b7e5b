/*
 * Lists the registered extensions with their types and drives New, Delete and Edit over that list.
 * The registry is first read when the page is first shown. After any action that reports success,
 * the page calls ScanExtensions and fillList, so rows are rebuilt from the registry rather than
 * edited in place. m_context is shared with the Edit dialog and also holds the sort direction that
 * header clicks flip. Delete and Edit are enabled only while a row is selected, and each action
 * ends by checking them again.
 */
#include "shell/filetypespage.h"

#include "shell/chooseprogram.h"
#include "shell/editfiletypedialog.h"
#include "shell/newfiletypedialog.h"
#include "shell/programlist.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int extensionColumn = 0;
constexpr int typeColumn = 1;
constexpr int extensionWidth = 80;

// Ascending without regard to case, or descending with it. The selected row
// stays selected.
void sortRows(QTreeWidget* list, int column, bool ascending) {
    // Rows are taken out and put back, never deleted, so this pointer still names the same row
    // afterwards.
    QTreeWidgetItem* selected = list->currentItem();
    QList<QTreeWidgetItem*> rows;
    while (list->topLevelItemCount() > 0)
        rows.append(list->takeTopLevelItem(0));
    // A stable sort keeps rows with equal keys in their previous order, so sorting by type leaves
    // each type's extensions in the order they already had.
    std::stable_sort(
        rows.begin(), rows.end(),
        [column, ascending](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
            // Descending compares with case, so "bmp" comes before "BMP" because 'b' is greater
            // than 'B'. Ascending treats the two as equal and keeps their previous order.
            return ascending ? a->text(column).compare(b->text(column), Qt::CaseInsensitive) < 0
                             : b->text(column).compare(a->text(column), Qt::CaseSensitive) < 0;
        });
    list->addTopLevelItems(rows);
    if (selected) {
        list->setCurrentItem(selected);
        list->scrollToItem(selected);
    }
}

} // namespace

FileTypesPage::FileTypesPage(Registry& registry, const QString& windowsFolder, QWidget* mainWindow,
                             QWidget* parent)
    : QWidget(parent), m_context(registry, windowsFolder, mainWindow),
      m_list(new QTreeWidget(this)), m_new(new QPushButton(QStringLiteral("&New"), this)),
      m_delete(new QPushButton(QStringLiteral("&Delete"), this)),
      m_edit(new QPushButton(QStringLiteral("&Edit"), this)) {
    m_list->setObjectName(QStringLiteral("FileTypes"));
    ProgramList::setUp(m_list, 2);
    m_list->setHeaderLabels({QStringLiteral("Ext."), QStringLiteral("Type")});
    // Clicks reach sortByColumn and the order comes from sortRows, so Qt's own sort indicator
    // stays hidden.
    m_list->header()->setSectionsClickable(true);
    m_list->header()->setSortIndicatorShown(false);
    m_list->header()->setStretchLastSection(true);
    m_list->setColumnWidth(extensionColumn, extensionWidth);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);

    connect(m_list->header(), &QHeaderView::sectionClicked, this, &FileTypesPage::sortByColumn);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &FileTypesPage::updateButtons);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &FileTypesPage::editFileType);
    // A tap and hold on a row edits it too.
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (QTreeWidgetItem* row = m_list->itemAt(at)) {
            m_list->setCurrentItem(row);
            editFileType();
        }
    });
    connect(m_new, &QPushButton::clicked, this, &FileTypesPage::newFileType);
    connect(m_delete, &QPushButton::clicked, this, &FileTypesPage::deleteFileType);
    connect(m_edit, &QPushButton::clicked, this, &FileTypesPage::editFileType);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_new);
    buttons->addWidget(m_delete);
    buttons->addWidget(m_edit);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    // Delete and Edit start disabled, because nothing is listed before the first show.
    updateButtons();
}

FileTypesPage::~FileTypesPage() = default;

void FileTypesPage::showEvent(QShowEvent* event) {
    // The registry is read only on the first show, not when the sheet is built; later shows keep
    // the rows as they are.
    if (!m_loaded) {
        m_loaded = true;
        ScanExtensions(m_context);
        fillList();
        updateButtons();
    }
    QWidget::showEvent(event);
}

void FileTypesPage::fillList() {
    ProgramList::fill(m_list, m_context, [](const AssocEntry& entry) {
        return QStringList{entry.extension, entry.description};
    });
    // Rows come in sorted by extension, whatever the last header click.
    sortRows(m_list, extensionColumn, true);
    m_list->setFocus();
}

void FileTypesPage::sortByColumn(int column) {
    // Both columns share one direction, so clicking a different column flips it too.
    m_context.sortAscending = !m_context.sortAscending;
    // Any column other than the type column sorts by extension.
    sortRows(m_list, column == typeColumn ? typeColumn : extensionColumn, m_context.sortAscending);
}

void FileTypesPage::updateButtons() {
    const bool selected = !m_list->selectedItems().isEmpty();
    m_delete->setEnabled(selected);
    m_edit->setEnabled(selected);
}

void FileTypesPage::newFileType() {
    NewFileTypeDialog dialog(this, m_context.owner);
    if (dialog.exec() == QDialog::Accepted) {
        // The typed extension, with its dot, is kept in the page's context.
        m_context.newExtension = dialog.newExtension();
        AssocContext chooser(m_context.registry, m_context.windowsFolder, m_context.owner);
        // Only 1 means an association was written. After Cancel, the page is not read again.
        if (ChooseProgram(chooser, QString(), m_context.newExtension, true, false) == 1) {
            ScanExtensions(m_context);
            fillList();
        }
    }
    updateButtons();
}

void FileTypesPage::deleteFileType() {
    const auto answer = QMessageBox::question(
        this, QStringLiteral("File Types"),
        QStringLiteral("If you remove a registered file extension, you will not be able to open "
                       "files with this extension by taping their icons.\nAre you sure you want "
                       "to remove it ?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        // Finds the entry whose extension matches the selected row's extension column. A null
        // result deletes nothing.
        const AssocEntry* entry =
            FindSelectedEntry(m_context, m_list, extensionColumn, MatchBy::Extension);
        // The extension's key only: the class it named stays for others.
        if (entry && DeleteKeyTree(m_context, QLatin1Char('.') + entry->extension)) {
            ScanExtensions(m_context);
            fillList();
        }
    }
    updateButtons();
}

void FileTypesPage::editFileType() {
    const AssocEntry* entry =
        FindSelectedEntry(m_context, m_list, extensionColumn, MatchBy::Extension);
    if (entry) {
        // The dialog keeps its own copy of the entry, so a rescan during Change cannot leave it
        // holding a replaced row.
        EditFileTypeDialog dialog(m_context, *entry, this);
        if (dialog.exec() == QDialog::Accepted) {
            ScanExtensions(m_context);
            fillList();
        }
    }
    updateButtons();
}
