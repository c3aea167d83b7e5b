// Renaming the selected folder in place. The edited name is handed on as a
// request; whoever renames the folder on disk gives the item its new name.

#include "tree/foldertree.h"
#include "view/labeleditdelegate.h"

void FolderTree::setUpRenaming() {
    m_labelEditor = new LabelEditDelegate(this);
    setItemDelegate(m_labelEditor);
    connect(m_labelEditor, &LabelEditDelegate::editStarted, this, [this] {
        m_editPath = SelectedPath();
        emit labelEditStarted();
    });
    connect(m_labelEditor, &LabelEditDelegate::editEnded, this, &FolderTree::labelEditEnded);
    connect(
        m_labelEditor, &LabelEditDelegate::edited, this,
        [this](int, const QString& text) { emit labelEdited(m_editPath, text); },
        Qt::QueuedConnection);
}

bool FolderTree::isEditing() const {
    return m_labelEditor->isEditing();
}

void FolderTree::BeginRename(const std::optional<QString>& text) {
    QTreeWidgetItem* item = currentItem();
    if (!item)
        return;
    setFocus();
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    if (text)
        m_labelEditor->setNextEditorText(*text);
    editItem(item);
}
