/*
 * Sets up and fills the tree widgets that list association entries. setUp fixes their look once,
 * and fill rebuilds every row from the context's entries. rowOf finds a row again by the entry
 * index stored under entryRole. fill also sets each entry's imageIndex to its position, so the
 * entry, its row data and its icon share one index.
 */
#include "shell/programlist.h"

#include "platform/shellinfo.h"
#include "shell/associations.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace ProgramList {

namespace {
// Rows carry their entry's index here, so they can still be found after the list is sorted.
constexpr int entryRole = Qt::UserRole;
constexpr int smallIcon = 16;

// Rows in the order of their texts, without regard to case.
class TextOrderRow : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Compares in the column the widget sorts by, or the first one when the row is in no widget;
    // "apple" comes before "Banana".
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

} // namespace

void setUp(QTreeWidget* list, int columns) {
    list->setColumnCount(columns);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setIconSize(QSize(smallIcon, smallIcon));
    list->setAllColumnsShowFocus(true);
}

void fill(QTreeWidget* list, AssocContext& context,
          const std::function<QStringList(const AssocEntry&)>& texts) {
    // Updates stay off while the rows are rebuilt, so the widget repaints once at the end.
    list->setUpdatesEnabled(false);
    list->clear();
    QList<QTreeWidgetItem*> rows;
    for (int index = 0; index < int(context.entries.size()); ++index) {
        AssocEntry& entry = context.entries[std::size_t(index)];
        entry.imageIndex = index;
        auto* row = new TextOrderRow(texts(entry));
        row->setIcon(0, ShellInfo::fileIcon(entry.programPath));
        row->setData(0, entryRole, index);
        rows.append(row);
    }
    list->addTopLevelItems(rows);
    list->clearSelection();
    list->setCurrentItem(nullptr);
    list->setUpdatesEnabled(true);
}

// Looks through every top-level row, since sorting may have moved a row away from its entry's
// position.
QTreeWidgetItem* rowOf(const QTreeWidget* list, int entryIndex) {
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        if (item->data(0, entryRole).toInt() == entryIndex)
            return item;
    }
    return nullptr;
}

} // namespace ProgramList
