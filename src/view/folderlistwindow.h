#pragma once

#include <QStackedWidget>

#include <optional>

class QAbstractItemView;
class QItemSelectionModel;
class QListView;
class QTreeView;
class FolderModel;
class LabelEditDelegate;

// The list pane's window: one model and one selection shown in one of five
// presentations: large icons, small icons, list, details, and details with
// full-row selection.
class FolderListWindow : public QStackedWidget {
    Q_OBJECT
public:
    enum ViewStyleValue { LargeIcons = 0, Details = 1, SmallIcons = 2, List = 3 };

    FolderListWindow(FolderModel* model, QItemSelectionModel* selection, QWidget* parent = nullptr);

    void setPresentation(int viewStyle, bool fullRowSelect);
    QAbstractItemView* currentView() const;
    QTreeView* detailsView() const { return m_details; }
    QListView* iconView() const { return m_icons; }

    // Both views, for the window that routes their keys and taps.
    QList<QAbstractItemView*> views() const;

    int columnWidth(int column) const;
    void setColumnWidth(int column, int width);
    // Lays the icons out again.
    void arrange();

    // Opens the in-place editor on the row's name, with `text` in it when given.
    void editLabel(int row, const std::optional<QString>& text = std::nullopt);
    bool editingLabel() const;

signals:
    void tapped(const QModelIndex& index);
    void doubleTapped(const QModelIndex& index);
    void columnClicked(int column);
    void backRequested();
    void forwardRequested();
    void labelEditStarted();
    // Every edit ends so, confirmed or cancelled.
    void labelEditEnded();
    // A confirmed edit, reported once the editor has closed.
    void labelEdited(int row, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyIconGrid();
    void connectLabelEditing(LabelEditDelegate* delegate);

    QListView* m_icons;
    QTreeView* m_details;
    int m_viewStyle = Details;
    bool m_fullRowSelect = false;
};
