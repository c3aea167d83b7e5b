#include "view/foldermodel.h"

#include "view/displayinfo.h"
#include "view/iconcache.h"

#include <algorithm>
#include <thread>

namespace {

// A stable sort's result is the only order that keeps ties as they were, so
// sorting the halves apart and merging them gives it too; a large list sorts
// in about half the time when a second core is free.
template <class Less> void stableSortOnTwoThreads(std::vector<int>& rows, Less less) {
    constexpr size_t smallestSplit = 4096;
    if (rows.size() < smallestSplit) {
        std::stable_sort(rows.begin(), rows.end(), less);
        return;
    }
    const auto middle = rows.begin() + std::ptrdiff_t(rows.size() / 2);
    {
        std::jthread firstHalf([&] { std::stable_sort(rows.begin(), middle, less); });
        std::stable_sort(middle, rows.end(), less);
    }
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
    if (!index.isValid() || index.row() >= size())
        return {};
    FileItem& item = m_items[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return m_display.text(item, index.column());
    case Qt::DecorationRole:
        // Asked only for rows being drawn.
        if (index.column() != NameColumn || !m_display.iconCache())
            return {};
        return m_display.iconCache()->image(m_display.image(item));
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
        static const char* const headers[ColumnCount] = {"Name", "Size", "Type", "Modified"};
        return section >= 0 && section < ColumnCount ? QString::fromLatin1(headers[section])
                                                     : QVariant();
    }
    if (role == Qt::TextAlignmentRole && section == SizeColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

void FolderModel::beginListing() {
    beginResetModel();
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
    std::vector<int> order(m_items.size());
    for (size_t row = 0; row < order.size(); ++row)
        order[row] = int(row);
    stableSortOnTwoThreads(
        order, [&](int a, int b) { return before(m_items[size_t(a)], m_items[size_t(b)]); });
    std::vector<FileItem> sorted;
    sorted.reserve(m_items.size());
    std::vector<int> newRowOf(m_items.size());
    for (size_t row = 0; row < order.size(); ++row) {
        newRowOf[size_t(order[row])] = int(row);
        sorted.push_back(std::move(m_items[size_t(order[row])]));
    }
    m_items = std::move(sorted);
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
    m_items.clear();
    endResetModel();
}

bool FolderModel::removeRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || count < 1 || row + count > size())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    m_items.erase(m_items.begin() + row, m_items.begin() + row + count);
    endRemoveRows();
    return true;
}

void FolderModel::redrawAll() {
    if (!m_items.empty())
        emit dataChanged(index(0, 0), index(size() - 1, ColumnCount - 1));
}
