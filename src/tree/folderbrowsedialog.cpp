/*
 * Runs a modal dialog that shows the device's folders as a tree that is read lazily. fill
 * enumerates an item's subfolders the first time it is expanded or walked through, and filledRole
 * keeps it from being read again. The constructor builds the root, fills it, connects expansion to
 * fill and then walks to the current folder with selectFolder. newFolder and renameFolder change
 * the device and then patch the tree in place instead of rereading it, and both set the picker's
 * changed flag. OK writes the current item's path, rebuilt from item texts by itemPath, into the
 * picker's result.
 */
#include "tree/folderbrowsedialog.h"

#include "platform/devicefileops.h"
#include "platform/devicefs.h"
#include "platform/devicepath.h"
#include "platform/dialogplacement.h"
#include "platform/fileattributes.h"
#include "platform/messages.h"
#include "platform/waitcursor.h"
#include "tree/renamefolderdialog.h"
#include "tree/treeitems.h"
#include "view/folderview.h"
#include "view/rootdisplayname.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// How many names createNewFolder may try; it is passed through as it is.
constexpr int newFolderAttempts = 1024;
constexpr int filledRole = Qt::UserRole; // the item's folder has been read
// Lets the selection handler tell plain folders, whose icon opens and closes, from special ones,
// whose icon never changes.
constexpr int imageRole = Qt::UserRole + 1;

// Indices into the list from folderTreeImages; QList::value yields an empty icon for an index the
// list lacks.
enum Image {
    RootImage = 0,
    FolderImage = 1,
    OpenFolderImage = 2,
    VolumeImage = 3,
    MyDocsImage = 4
};

} // namespace

int BrowseForFolder(QWidget* mainWindow, FolderPicker& picker, const QString& currentFolder,
                    const QString& myDocumentsName) {
    FolderBrowseDialog dialog(mainWindow, picker, currentFolder, myDocumentsName);
    // Maps the dialog's outcome onto the codes 1 and 2; closing the window counts as a cancel.
    return dialog.exec() == QDialog::Accepted ? 1 : 2;
}

FolderBrowseDialog::FolderBrowseDialog(QWidget* mainWindow, FolderPicker& picker,
                                       const QString& currentFolder, const QString& myDocumentsName)
    : QDialog(mainWindow), m_picker(picker), m_myDocumentsName(myDocumentsName),
      m_images(folderTreeImages()), m_tree(new QTreeWidget(this)) {
    // Cleared first, so a true value after the run always comes from this dialog.
    m_picker.changed = false;
    setWindowTitle(picker.caption.isEmpty() ? QStringLiteral("Folder Tree") : picker.caption);
    m_tree->setHeaderHidden(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setUniformRowHeights(true);

    auto* newFolderButton = new QPushButton(QStringLiteral("&New Folder"), this);
    auto* renameButton = new QPushButton(QStringLiteral("&Rename..."), this);
    // Not auto-default, so neither button becomes the default when it has focus, and Enter stays
    // with OK.
    for (QPushButton* button : {newFolderButton, renameButton})
        button->setAutoDefault(false);
    connect(newFolderButton, &QPushButton::clicked, this, &FolderBrowseDialog::newFolder);
    connect(renameButton, &QPushButton::clicked, this, &FolderBrowseDialog::renameFolder);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // Reads the current item; with no current item, itemPath gets null and returns "", the
        // root.
        m_picker.result = itemPath(m_tree->currentItem());
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(newFolderButton);
    row->addWidget(renameButton);
    row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree);
    layout->addLayout(row);
    layout->addWidget(buttons);
    resize(360, 420);

    // Reading the root and the folders on the way to the current one may take a while; the wait
    // cursor lasts until the constructor ends.
    WaitCursor wait;
    m_root = new QTreeWidgetItem(QStringList{RootDisplayName()});
    m_root->setIcon(0, m_images.value(RootImage));
    m_tree->addTopLevelItem(m_root);
    // Filled before itemExpanded is connected, so expanding the root here does not read it a
    // second time.
    fill(m_root);
    m_root->setExpanded(true);
    connect(m_tree, &QTreeWidget::itemExpanded, this, &FolderBrowseDialog::fill);
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
                // Only the selected plain folder shows open.
                if (previous && previous->data(0, imageRole).toInt() == FolderImage)
                    previous->setIcon(0, m_images.value(FolderImage));
                if (current && current->data(0, imageRole).toInt() == FolderImage)
                    current->setIcon(0, m_images.value(OpenFolderImage));
            });
    // The search results have no folder in this tree, so nothing is selected for them.
    if (currentFolder != FolderView::SearchFolder)
        selectFolder(currentFolder);
    centreOnMainWindow(this, mainWindow);
}

// Walks up to the root and puts each name in front with a backslash: "Docs" under "My Documents"
// gives "\My Documents\Docs"; the root and null give "".
QString FolderBrowseDialog::itemPath(const QTreeWidgetItem* item) const {
    QString path;
    for (; item && item != m_root; item = item->parent())
        path.prepend(QLatin1Char('\\') + item->text(0));
    return path;
}

QTreeWidgetItem* FolderBrowseDialog::makeItem(const QString& name, int image) const {
    auto* item = new SortedFolderItem(name);
    item->setData(0, imageRole, image);
    item->setIcon(0, m_images.value(image));
    return item;
}

// The flag is set even when the reading finds nothing, so an empty or unreadable folder is not
// read again on each expansion.
void FolderBrowseDialog::fill(QTreeWidgetItem* item) {
    if (item->data(0, filledRole).toBool())
        return;
    item->setData(0, filledRole, true);
    QList<QTreeWidgetItem*> children;
    DeviceFs::enumerateSubfolders(
        itemPath(item), [&](const QString& name, std::uint32_t attributes) {
            // Returning true keeps the enumeration going; recycled folders are skipped but do not
            // stop it.
            if (isRecycledFolder(name))
                return true;
            int image = FolderImage;
            // The attribute wins over the name: a folder with FILE_ATTRIBUTE_TEMPORARY that is
            // named like My Documents still gets the volume image.
            if (attributes & FILE_ATTRIBUTE_TEMPORARY)
                image = VolumeImage;
            else if (name.compare(m_myDocumentsName, Qt::CaseInsensitive) == 0)
                image = MyDocsImage;
            QTreeWidgetItem* child = makeItem(name, image);
            // Whether it has subfolders shows once it is opened.
            child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
            children.append(child);
            return true;
        });
    item->addChildren(children);
    item->sortChildren(0, Qt::AscendingOrder);
    // A folder with no subfolders loses the expander it was given when its item was made.
    if (children.isEmpty())
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

// Matches each backslash-separated component against a child's text, case-sensitively, and reads
// each level on the way. At the first miss it stops and selects the deepest folder found, so
// "\A\missing" selects A; a path with no components selects nothing.
void FolderBrowseDialog::selectFolder(const QString& path) {
    QTreeWidgetItem* current = m_root;
    QTreeWidgetItem* found = nullptr;
    for (const QString& component : path.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        fill(current);
        QTreeWidgetItem* match = nullptr;
        for (int index = 0; index < current->childCount() && !match; ++index) {
            if (current->child(index)->text(0) == component)
                match = current->child(index);
        }
        if (!match)
            break;
        current = found = match;
    }
    if (found)
        m_tree->setCurrentItem(found);
}

void FolderBrowseDialog::newFolder() {
    // Creates under the current item, or under the root when there is none. The parent is filled
    // first, so a later reading does not add the new child a second time.
    QTreeWidgetItem* parent = m_tree->currentItem() ? m_tree->currentItem() : m_root;
    fill(parent);
    const QString target = itemPath(parent);
    const QString created = DeviceFs::createNewFolder(target, newFolderAttempts);
    // Only a null name counts as a failure of createNewFolder.
    if (created.isNull()) {
        showStopMessage(this, QStringLiteral("This folder cannot be created."));
        return;
    }
    QTreeWidgetItem* child = makeItem(created, FolderImage);
    // A new folder has no subfolders, so it is marked as read and never enumerated.
    child->setData(0, filledRole, true);
    parent->addChild(child);
    parent->sortChildren(0, Qt::AscendingOrder);
    parent->setExpanded(true);
    m_tree->setCurrentItem(child);
    m_tree->setFocus();
    m_picker.changed = true;
}

void FolderBrowseDialog::renameFolder() {
    QTreeWidgetItem* item = m_tree->currentItem();
    if (!item)
        return;
    // The root has no name on the device to rename.
    if (item == m_root) {
        QMessageBox box(QMessageBox::Warning, QString(),
                        RootDisplayName() + QStringLiteral("\n\ncannot be renamed."),
                        QMessageBox::Ok, this);
        box.exec();
        return;
    }
    const QString oldName = item->text(0);
    RenameFolderDialog dialog(oldName, parentWidget(), this);
    // Accepting the same name does nothing: no move and no change flag.
    if (dialog.exec() == QDialog::Accepted && dialog.newName() != oldName) {
        const QString parentPath = itemPath(item->parent());
        // A rename is a move within the same parent. Only the item's text changes, and its
        // descendants still resolve because itemPath reads texts; the siblings are not sorted
        // again.
        if (DeviceFs::moveFile(DevicePath::join(parentPath, oldName),
                               DevicePath::join(parentPath, dialog.newName()))) {
            item->setText(0, dialog.newName());
            m_picker.changed = true;
        } else {
            showStopMessage(this, QStringLiteral("This file cannot be renamed."));
        }
    }
    m_tree->setFocus();
}
