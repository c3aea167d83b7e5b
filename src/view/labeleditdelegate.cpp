#include "view/labeleditdelegate.h"

#include <QLineEdit>

QWidget* LabelEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    emit const_cast<LabelEditDelegate*>(this)->editStarted();
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void LabelEditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* field = qobject_cast<QLineEdit*>(editor);
    if (field && m_nextEditorText) {
        field->setText(*m_nextEditorText);
        m_nextEditorText.reset();
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void LabelEditDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                     const QModelIndex& index) const {
    if (auto* field = qobject_cast<QLineEdit*>(editor))
        emit const_cast<LabelEditDelegate*>(this)->edited(index.row(), field->text());
}
