/*
 * Edits the user paths in a one-column list whose rows match the caller's QStringList index for
 * index. Add, delete and each accepted edit change the row and the string list together, so
 * changes stay even when the dialog is cancelled. Edits run through the label-edit delegate, whose
 * edited signal reaches labelEdited queued; that checks the text and, on refusal, reopens the
 * editor with what was typed. OrganiseUserPaths takes the user paths out of the band bar before
 * the dialog runs and inserts them again from the settings afterwards.
 */
#include "tree/userpathdialog.h"

#include "bands/bandbar.h"
#include "common/viewsettings.h"
#include "fileops/namerules.h"
#include "platform/devicefs.h"
#include "platform/dialogplacement.h"
#include "platform/fileattributes.h"
#include "platform/messages.h"
#include "view/folderview.h"
#include "view/labeleditdelegate.h"
#include "view/rootdisplayname.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A path is a folder only when its attributes can be read and carry the directory bit; a missing
// path gives INVALID_FILE_ATTRIBUTES.
bool isFolder(const QString& path) {
    const std::uint32_t attributes = DeviceFs::attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Every row is made editable so the delegate can open an editor on it.
QTreeWidgetItem* makeRow(const QString& path) {
    auto* item = new QTreeWidgetItem(QStringList{path});
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    return item;
}

} // namespace

void OrganiseUserPaths(QWidget* mainWindow, BandBar& bands, FolderView& view) {
    // The dialog writes straight into view.settings().userPaths; the inner scope destroys it
    // before the band bar reads that list back.
    bands.RemoveUserPaths();
    {
        UserPathDialog dialog(mainWindow, view.settings().userPaths, view.currentPath());
        dialog.exec();
    }
    bands.InsertUserPaths(view.settings().userPaths);
}

bool UserPathDialog::editingLabel() const {
    return m_delegate->isEditing();
}

UserPathDialog::UserPathDialog(QWidget* mainWindow, QStringList& paths, const QString& currentPath)
    : QDialog(mainWindow), m_mainWindow(mainWindow), m_paths(paths), m_currentPath(currentPath),
      m_list(new QTreeWidget(this)), m_delegate(new LabelEditDelegate(m_list)),
      m_add(new QPushButton(QStringLiteral("&Add"), this)),
      m_delete(new QPushButton(QStringLiteral("&Delete"), this)),
      m_edit(new QPushButton(QStringLiteral("&Edit"), this)) {
    setWindowTitle(QStringLiteral("User Path"));
    m_list->setColumnCount(1);
    m_list->setHeaderLabels({QStringLiteral("Path")});
    m_list->headerItem()->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    m_list->header()->setSectionsClickable(false);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts by clicking the row already selected or by the edit key.
    m_list->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    m_list->setItemDelegate(m_delegate);
    for (const QString& path : m_paths)
        m_list->addTopLevelItem(makeRow(path));

    // Queued: a refusal shows a message and opens the editor again, which
    // must wait until this editor has closed.
    connect(m_delegate, &LabelEditDelegate::edited, this, &UserPathDialog::labelEdited,
            Qt::QueuedConnection);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setDefault(true);
    // With autoDefault off, a focused Add, Delete or Edit button does not take Enter; it stays
    // with OK.
    for (QPushButton* button : {m_add, m_delete, m_edit})
        button->setAutoDefault(false);
    connect(m_add, &QPushButton::clicked, this, &UserPathDialog::addPath);
    connect(m_delete, &QPushButton::clicked, this, &UserPathDialog::deletePath);
    connect(m_edit, &QPushButton::clicked, this, &UserPathDialog::editPath);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    buttons->addWidget(m_edit);
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(400, 260);

    updateButtons();
    m_list->setFocus();
    centreOnMainWindow(this, mainWindow);
}

void UserPathDialog::updateButtons() {
    // Add is disabled once the list holds maxUserPaths entries; Delete and Edit need at least one
    // entry.
    m_add->setEnabled(m_paths.size() < maxUserPaths);
    m_delete->setEnabled(!m_paths.isEmpty());
    m_edit->setEnabled(!m_paths.isEmpty());
}

void UserPathDialog::editRow(int row, const QString& text) {
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    if (!item)
        return;
    m_list->setFocus();
    m_list->setCurrentItem(item);
    m_list->scrollToItem(item);
    // A null text leaves the editor's usual starting text; any other text, such as a refused
    // entry, is put into the next editor.
    if (!text.isNull())
        m_delegate->setNextEditorText(text);
    m_list->editItem(item, 0);
}

void UserPathDialog::addPath() {
    // Ignored while an editor is open or the list is full.
    if (m_delegate->isEditing() || m_paths.size() >= maxUserPaths)
        return;
    // An empty current path or the search results folder is replaced by the root's display name.
    const QString text = m_currentPath.isEmpty() || m_currentPath == FolderView::SearchFolder
                             ? RootDisplayName()
                             : m_currentPath;
    m_list->addTopLevelItem(makeRow(text));
    // Row and list entry are appended together, keeping the row index equal to the list index that
    // editRow and labelEdited use.
    m_paths.append(text);
    editRow(int(m_paths.size()) - 1, QString());
    updateButtons();
}

void UserPathDialog::deletePath() {
    QTreeWidgetItem* item = m_list->currentItem();
    // Only a current row that is also selected is deleted, and not during an edit.
    if (m_delegate->isEditing() || !item || !item->isSelected())
        return;
    const int row = m_list->indexOfTopLevelItem(item);
    m_list->setFocus();
    delete item;
    // Because row and list index match, the entry at the deleted row's index is the one removed.
    if (row >= 0 && row < m_paths.size())
        m_paths.removeAt(row);
    updateButtons();
}

void UserPathDialog::editPath() {
    QTreeWidgetItem* item = m_list->currentItem();
    if (m_delegate->isEditing() || !item || !item->isSelected())
        return;
    editRow(m_list->indexOfTopLevelItem(item), QString());
}

void UserPathDialog::labelEdited(int row, const QString& typed) {
    // A row index outside the list is ignored.
    if (row < 0 || row >= m_paths.size())
        return;
    // A path is made of names joined by backslashes: only the backslash
    // itself is allowed beyond what a name may hold.
    if (hasRefusedNameCharacter(QString(typed).remove(QLatin1Char('\\')))) {
        showRefusedNameMessage(m_mainWindow);
        // The refused text is put back into a new editor on the same row, so the user can correct
        // it.
        editRow(row, typed);
        return;
    }
    // An empty entry stands for the root: it is checked and stored as the root's display name.
    const QString text = typed.isEmpty() ? RootDisplayName() : typed;
    // A path that is missing or names a file is refused with a message, then edited again.
    if (!isFolder(text)) {
        showStopMessage(
            m_mainWindow,
            QStringLiteral("This folder or file could not be found. Check the path or file name."));
        editRow(row, typed);
        return;
    }
    // The accepted text goes into both the row and the list entry.
    m_list->topLevelItem(row)->setText(0, text);
    m_paths[row] = text;
}

void UserPathDialog::done(int result) {
    // Enter and Escape end the edit, not the dialog.
    if (m_delegate->isEditing())
        return;
    QDialog::done(result);
}
