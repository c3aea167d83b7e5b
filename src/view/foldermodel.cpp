/*
 * A flat table model keeps one FileItem per row in a vector and shows four columns: name, size,
 * type and modified. data() takes each row's texts and icon from DisplayInfo; the record vector is
 * mutable, so const reads can still pass a writable record. A listing fills the rows between
 * beginListing and endListing inside a single model reset. sortRows reorders the records and,
 * outside a listing, moves persistent indexes so views keep their selection. The drop-target row
 * and the cut flag change only colors and icons, and they trigger repaints through dataChanged.
 */
#include "view/foldermodel.h"

#include "view/displayinfo.h"
#include "view/iconcache.h"

#include <QApplication>
#include <QPalette>

#include <algorithm>
#include <thread>
#include <utility>

namespace {

// A stable sort's result is the only order that keeps ties as they were, so
// sorting the halves apart and merging them gives it too; a large list sorts
// in about half the time when a second core is free.
template <class Less> void stableSortOnTwoThreads(std::vector<int>& rows, Less less) {
    constexpr size_t smallestSplit = 4096;
    // Fewer than 4096 rows are sorted on the calling thread alone.
    if (rows.size() < smallestSplit) {
        std::stable_sort(rows.begin(), rows.end(), less);
        return;
    }
    const auto middle = rows.begin() + std::ptrdiff_t(rows.size() / 2);
    {
        // The jthread joins when this block ends, so both halves are sorted before the merge. The
        // comparator runs on two threads at once.
        std::jthread firstHalf([&] { std::stable_sort(rows.begin(), middle, less); });
        std::stable_sort(middle, rows.end(), less);
    }
    // inplace_merge is stable: on ties, elements from the first half come before those from the
    // second, which is the same order one stable sort gives.
    std::inplace_merge(rows.begin(), middle, rows.end(), less);
}

} // namespace

FolderModel::FolderModel(const DisplayInfo& display, QObject* parent)
    : QAbstractTableModel(parent), m_display(display) {}

int FolderModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : size();
}

int FolderModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FolderModel::data(const QModelIndex& index, int role) const {
    // A row past the end gets an empty value instead of an out-of-range read.
    if (!index.isValid() || index.row() >= size())
        return {};
    FileItem& item = m_items[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return m_display.text(item, index.column());
    case Qt::EditRole:
        // The editor starts from the label as shown.
        return index.column() == NameColumn ? m_display.text(item, NameColumn) : QVariant();
    case Qt::DecorationRole: {
        // Asked only for rows being drawn.
        if (index.column() != NameColumn || !m_display.iconCache())
            return {};
        const QIcon& icon = m_display.iconCache()->image(m_display.image(item));
        // A cut entry draws its icon in disabled mode at its first available size. An icon with no
        // listed sizes is returned unchanged.
        if (!item.cut)
            return icon;
        const QList<QSize> sizes = icon.availableSizes();
        return sizes.isEmpty() ? QVariant(icon)
                               : QVariant(icon.pixmap(sizes.first(), QIcon::Disabled));
    }
    case Qt::BackgroundRole:
        // The drop-target row gets highlight colors, and its foreground takes precedence over the
        // cut dimming below.
        if (index.row() != m_dropRow)
            return {};
        return QApplication::palette().brush(QPalette::Active, QPalette::Highlight);
    case Qt::ForegroundRole:
        if (index.row() == m_dropRow)
            return QApplication::palette().brush(QPalette::Active, QPalette::HighlightedText);
        if (!item.cut)
            return {};
        return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
    case Qt::TextAlignmentRole:
        if (index.column() == SizeColumn)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant FolderModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole) {
        // The titles are indexed in the Column enum's order, and any section outside it gets no
        // title.
        static const char* const headers[ColumnCount] = {"Name", "Size", "Type", "Modified"};
        return section >= 0 && section < ColumnCount ? QString::fromLatin1(headers[section])
                                                     : QVariant();
    }
    if (role == Qt::TextAlignmentRole && section == SizeColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags FolderModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Only the name column is editable.
    return index.column() == NameColumn ? flags | Qt::ItemIsEditable : flags;
}

void FolderModel::beginListing() {
    // The reset begun here stays open until endListing, so rows added in between send no per-row
    // signals. m_listing also tells sortRows to skip its layout signals during the reset.
    beginResetModel();
    m_dropRow = -1;
    m_listing = true;
    m_items.clear();
}

void FolderModel::add(FileItem item) {
    m_items.push_back(std::move(item));
}

void FolderModel::endListing() {
    m_listing = false;
    endResetModel();
}

void FolderModel::sortRows(const std::function<bool(const FileItem&, const FileItem&)>& before) {
    // Row numbers are sorted rather than the records, which are large to move;
    // outside a listing the persistent indexes follow, so views keep their selection.
    if (!m_listing)
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // order starts as the identity, and the sort permutes these old row numbers.
    std::vector<int> order(m_items.size());
    for (size_t row = 0; row < order.size(); ++row)
        order[row] = int(row);
    stableSortOnTwoThreads(
        order, [&](int a, int b) { return before(m_items[size_t(a)], m_items[size_t(b)]); });
    std::vector<FileItem> sorted;
    sorted.reserve(m_items.size());
    std::vector<int> newRowOf(m_items.size());
    for (size_t row = 0; row < order.size(); ++row) {
        // newRowOf maps each old row to its new row. For example, order {2,0,1} gives
        // newRowOf[2]=0, newRowOf[0]=1 and newRowOf[1]=2.
        newRowOf[size_t(order[row])] = int(row);
        sorted.push_back(std::move(m_items[size_t(order[row])]));
    }
    m_items = std::move(sorted);
    // During a listing the pending reset already redraws the views, so the persistent indexes are
    // left alone.
    if (m_listing)
        return;
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from)
        to.append(this->index(newRowOf[size_t(index.row())], index.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void FolderModel::clear() {
    beginResetModel();
    m_dropRow = -1;
    m_items.clear();
    endResetModel();
}

bool FolderModel::removeRows(int row, int count, const QModelIndex& parent) {
    // This rejects a child parent, a negative row, a count below one and a range past the end. For
    // example, with 5 rows, row 3 and count 3 reach 6 > 5 and return false.
    if (parent.isValid() || row < 0 || count < 1 || row + count > size())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    m_items.erase(m_items.begin() + row, m_items.begin() + row + count);
    endRemoveRows();
    return true;
}

void FolderModel::setDropRow(int row) {
    if (row == m_dropRow)
        return;
    // Both the old and the new drop row are repainted. A value of -1 or a stale row fails the
    // range check and is skipped.
    const int previous = std::exchange(m_dropRow, row);
    for (const int changed : {previous, row}) {
        if (changed >= 0 && changed < size())
            emit dataChanged(index(changed, 0), index(changed, ColumnCount - 1));
    }
}

void FolderModel::setCut(int row, bool cut) {
    FileItem& entry = item(row);
    // Setting the same state again emits nothing.
    if (entry.cut == cut)
        return;
    entry.cut = cut;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void FolderModel::renameItem(int row, const QString& name) {
    FileItem& entry = item(row);
    entry.name = name;
    // Clearing the cached texts makes them be built again from the new name.
    for (CachedText* text : {&entry.displayName, &entry.sizeText, &entry.typeText, &entry.dateText})
        text->clear();
    // For a file, an icon index of -1 makes the icon be looked up again, since the new name may
    // call for a different one.
    if (entry.kind == File)
        entry.iconIndex = -1;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void FolderModel::redrawAll() {
    // An empty model emits nothing, since index(-1, ...) would not be valid.
    if (!m_items.empty())
        emit dataChanged(index(0, 0), index(size() - 1, ColumnCount - 1));
}
