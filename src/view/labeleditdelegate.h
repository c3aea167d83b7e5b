#pragma once

#include <QStyledItemDelegate>

#include <optional>

class QAbstractItemView;

// Names are edited in place, but an edited name is never written into the
// model: the edit is handed on as a request, and whoever renames the entry on
// disk updates the item. While an edit is open the view passes the keyboard
// focus on to the editor, also when its window gets the focus back after a
// message; when it closes the view has the focus again.
class LabelEditDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit LabelEditDelegate(QAbstractItemView* view);

    // The next editor opens with this text instead of the item's label.
    void setNextEditorText(const QString& text) { m_nextEditorText = text; }
    bool isEditing() const { return m_editing; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

signals:
    void editStarted();
    // Every edit ends so, confirmed or cancelled.
    void editEnded();
    // The user confirmed `text` for `row`; an edit ended with Escape says
    // nothing. Reported while the editor closes: receivers that may show a
    // message or edit again connect queued.
    void edited(int row, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onEditorClosed(QWidget* editor);

private:
    QAbstractItemView* m_view;
    mutable std::optional<QString> m_nextEditorText;
    mutable bool m_editing = false;
};
