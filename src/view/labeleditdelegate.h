#pragma once

#include <QStyledItemDelegate>

#include <optional>

// Names are edited in place, but an edited name is never written into the
// model: the edit is handed on as a request, and whoever renames the entry on
// disk updates the row.
class LabelEditDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The next editor opens with this text instead of the row's label.
    void setNextEditorText(const QString& text) { m_nextEditorText = text; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

signals:
    void editStarted();
    // The user confirmed `text` for `row`; an edit ended with Escape says nothing.
    void edited(int row, const QString& text);

private:
    mutable std::optional<QString> m_nextEditorText;
};
