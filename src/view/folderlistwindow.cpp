/*
 * A stacked widget with two pages shows one folder in one of five presentations: a QListView for
 * the large-icon, small-icon and list styles, and a QTreeView for details. Both views share the
 * same model and selection model, so the selection and current row carry over when the
 * presentation switches. The constructor sets up both views the same way and filters their events
 * for history keys and font changes. setPresentation picks the page and reconfigures the list
 * view, and applyIconGrid sizes its cells. Label editing runs through each view's delegate, and
 * the window re-emits the delegate's signals.
 */
#include "view/folderlistwindow.h"

#include "common/historykeys.h"
#include "view/foldermodel.h"
#include "view/labeleditdelegate.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QTreeView>

namespace {

constexpr int largeIconSpacing = 72;
// Small icons and list show their names in cells of one width, as the
// layout must not measure every name of a large folder.
constexpr int smallCellWidth = 160;
constexpr int smallCellHeight = 18;
// The cell width is the larger of the fixed width and this many average characters. For example,
// an average character width of 8 gives max(160, 176) = 176.
constexpr int smallCellCharacters = 22;

// Without full-row selection only the name shows as selected.
class NameOnlySelectionDelegate : public LabelEditDelegate {
public:
    // The delegate keeps a reference to the flag, here the window's m_fullRowSelect. A change made
    // by setPresentation therefore shows at the next paint without replacing the delegate.
    NameOnlySelectionDelegate(const bool& fullRow, QAbstractItemView* view)
        : LabelEditDelegate(view), m_fullRow(fullRow) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        LabelEditDelegate::initStyleOption(option, index);
        // Clearing the selected and focus states on every column except the name makes only the
        // name cell draw highlighted.
        if (!m_fullRow && index.column() != FolderModel::NameColumn)
            option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    }

private:
    const bool& m_fullRow;
};

// Every icon presentation lays out on its grid: each cell is one grid cell, so
// a long name is cut short inside its cell instead of running into the next,
// and no name is measured for the layout.
class GridCellDelegate : public LabelEditDelegate {
public:
    explicit GridCellDelegate(QListView* view) : LabelEditDelegate(view), m_view(view) {}

    // An invalid grid falls back to the base delegate's measured size, for example before
    // applyIconGrid has set a grid.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QSize grid = m_view->gridSize();
        return grid.isValid() ? grid : LabelEditDelegate::sizeHint(option, index);
    }

private:
    QListView* m_view;
};

} // namespace

FolderListWindow::FolderListWindow(FolderModel* model, QItemSelectionModel* selection,
                                   QWidget* parent)
    : QStackedWidget(parent), m_icons(new QListView(this)), m_details(new QTreeView(this)) {
    // Both views get identical setup, so they behave alike whichever one is shown.
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(m_icons), static_cast<QAbstractItemView*>(m_details)}) {
        view->setModel(model);
        // Sharing one selection model is what keeps the selection when the stacked page changes.
        view->setSelectionModel(selection);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        // With no edit triggers, an editor opens only through editLabel's explicit edit() call.
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The window watches both views for history keys and font changes; see eventFilter.
        view->installEventFilter(this);
        connect(view, &QAbstractItemView::clicked, this, &FolderListWindow::tapped);
        connect(view, &QAbstractItemView::doubleClicked, this, &FolderListWindow::doubleTapped);
        addWidget(view);
    }
    m_icons->setMovement(QListView::Static);
    m_icons->setResizeMode(QListView::Adjust);
    m_icons->setUniformItemSizes(true);
    m_icons->setItemDelegate(new GridCellDelegate(m_icons));

    // The model is a flat table, so the tree view has no branch decoration or expansion.
    m_details->setRootIsDecorated(false);
    m_details->setItemsExpandable(false);
    m_details->setUniformRowHeights(true);
    m_details->setItemDelegate(new NameOnlySelectionDelegate(m_fullRowSelect, m_details));
    // Both delegates derive from LabelEditDelegate, so the cast holds. Wiring both delegates means
    // the label signals come from whichever view is visible.
    for (QAbstractItemView* view : views())
        connectLabelEditing(static_cast<LabelEditDelegate*>(view->itemDelegate()));
    QHeaderView* header = m_details->header();
    // Header clicks are forwarded as columnClicked, so whoever receives it decides what a click
    // does.
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    header->setSectionsClickable(true);
    connect(header, &QHeaderView::sectionClicked, this, &FolderListWindow::columnClicked);
}

void FolderListWindow::connectLabelEditing(LabelEditDelegate* delegate) {
    connect(delegate, &LabelEditDelegate::editStarted, this, &FolderListWindow::labelEditStarted);
    connect(delegate, &LabelEditDelegate::editEnded, this, &FolderListWindow::labelEditEnded);
    // Queued: the rename may show messages and open the editor again, which
    // must wait until this editor has closed.
    connect(delegate, &LabelEditDelegate::edited, this, &FolderListWindow::labelEdited,
            Qt::QueuedConnection);
}

bool FolderListWindow::editingLabel() const {
    // Only the visible view's delegate is asked, so an editor open in the hidden view is not
    // reported.
    return static_cast<LabelEditDelegate*>(currentView()->itemDelegate())->isEditing();
}

void FolderListWindow::editLabel(int row, const std::optional<QString>& text) {
    QAbstractItemView* view = currentView();
    const QModelIndex index = view->model()->index(row, FolderModel::NameColumn);
    // A row outside the model gives an invalid index, and the call does nothing.
    if (!index.isValid())
        return;
    view->setFocus();
    // NoUpdate moves the current index to the row without changing the selection.
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    view->scrollTo(index);
    if (text)
        static_cast<LabelEditDelegate*>(view->itemDelegate())->setNextEditorText(*text);
    view->edit(index);
}

void FolderListWindow::setPresentation(int viewStyle, bool fullRowSelect) {
    // Focus is noted before switching pages, because changing the current widget can move it. It
    // is given back at the end.
    QWidget* hadFocus = currentWidget();
    const bool focused = hadFocus && hadFocus->hasFocus();
    m_viewStyle = viewStyle;
    // Full-row selection counts only in Details. For example, setPresentation(List, true) stores
    // false.
    m_fullRowSelect = viewStyle == Details && fullRowSelect;
    if (viewStyle == Details) {
        m_details->setAllColumnsShowFocus(m_fullRowSelect);
        setCurrentWidget(m_details);
    } else {
        const bool large = viewStyle == LargeIcons;
        m_icons->setViewMode(large ? QListView::IconMode : QListView::ListMode);
        m_icons->setIconSize(large ? QSize(32, 32) : QSize(16, 16));
        // List fills columns top to bottom and wraps into new columns; small icons fill rows left
        // to right.
        m_icons->setFlow(viewStyle == List ? QListView::TopToBottom : QListView::LeftToRight);
        m_icons->setWrapping(true);
        m_icons->setWordWrap(large);
        // The grid depends on m_viewStyle and the font, so it is applied after both are set above.
        applyIconGrid();
        setCurrentWidget(m_icons);
    }
    // The details viewport is repainted because its delegate reads m_fullRowSelect by reference,
    // and nothing else marks the view dirty.
    m_details->viewport()->update();
    if (focused)
        currentWidget()->setFocus();
    // Keeps the current row visible in the new layout.
    const QModelIndex current = currentView()->selectionModel()->currentIndex();
    if (current.isValid())
        currentView()->scrollTo(current);
}

void FolderListWindow::applyIconGrid() {
    // Small-icon cells grow with the list's own font: a line high, and wide
    // enough for as many characters as the default cell holds.
    const QFontMetrics metrics = m_icons->fontMetrics();
    // For example, a font height of 16 gives max(18, 20) = 20 pixels per row.
    const int rowHeight = std::max(smallCellHeight, metrics.height() + 4);
    const int cellWidth =
        std::max(smallCellWidth, smallCellCharacters * metrics.averageCharWidth());
    m_icons->setGridSize(m_viewStyle == LargeIcons ? QSize(largeIconSpacing, largeIconSpacing)
                                                   : QSize(cellWidth, rowHeight));
}

QAbstractItemView* FolderListWindow::currentView() const {
    // The cast holds because the only two pages added are both item views.
    return static_cast<QAbstractItemView*>(currentWidget());
}

QList<QAbstractItemView*> FolderListWindow::views() const {
    return {m_icons, m_details};
}

int FolderListWindow::columnWidth(int column) const {
    return m_details->header()->sectionSize(column);
}

void FolderListWindow::setColumnWidth(int column, int width) {
    m_details->header()->resizeSection(column, width);
}

void FolderListWindow::arrange() {
    m_icons->doItemsLayout();
}

bool FolderListWindow::eventFilter(QObject* watched, QEvent* event) {
    // Home and End move through the history instead of the rows.
    if (event->type() == QEvent::KeyPress) {
        // Back and Forward are consumed: returning true keeps the view from also handling the key.
        switch (historyKeyOf(static_cast<QKeyEvent*>(event))) {
        case HistoryKey::Back:
            emit backRequested();
            return true;
        case HistoryKey::Forward:
            emit forwardRequested();
            return true;
        case HistoryKey::None:
            break;
        }
    }
    // Cell sizes come from the list's font metrics, so a font change recomputes the grid.
    if (event->type() == QEvent::FontChange && watched == m_icons)
        applyIconGrid();
    return QStackedWidget::eventFilter(watched, event);
}
