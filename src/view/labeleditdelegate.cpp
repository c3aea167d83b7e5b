#include "view/labeleditdelegate.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLineEdit>

LabelEditDelegate::LabelEditDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view), m_view(view) {
    view->installEventFilter(this);
}

void LabelEditDelegate::onEditorClosed(QWidget* editor) {
    m_editing = false;
    // An editor closed while the window was inactive (a message on top)
    // takes the window's focus with it; the view has it again.
    QWidget* focus = m_view->window()->focusWidget();
    if (!focus || focus == editor || editor->isAncestorOf(focus))
        m_view->setFocus();
    emit editEnded();
}

QWidget* LabelEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    auto* self = const_cast<LabelEditDelegate*>(this);
    // After the view's own handling of a closed editor, which it connected
    // when the delegate was set.
    connect(self, &QAbstractItemDelegate::closeEditor, self, &LabelEditDelegate::onEditorClosed,
            Qt::UniqueConnection);
    m_editing = true;
    emit self->editStarted();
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

bool LabelEditDelegate::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_view)
        return QStyledItemDelegate::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn && m_editing) {
        if (QWidget* editor = m_view->indexWidget(m_view->currentIndex()))
            editor->setFocus();
    }
    return false;
}
