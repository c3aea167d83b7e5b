#include "view/foldermodel.h"

#include "app/viewsettings.h"
#include "view/formats.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>

FolderModel::FolderModel(const FolderViewSettings& settings, QObject* parent)
    : QAbstractTableModel(parent), m_settings(settings)
{
}

int FolderModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : size();
}

int FolderModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FolderModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= size())
        return {};
    FileItem& item = m_items[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return text(item, index.column());
    case Qt::DecorationRole:
        if (index.column() != NameColumn || !qobject_cast<QApplication*>(QCoreApplication::instance()))
            return {};
        return QApplication::style()->standardIcon(item.kind == File ? QStyle::SP_FileIcon
                                                                     : QStyle::SP_DirIcon);
    case Qt::TextAlignmentRole:
        if (index.column() == SizeColumn)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QString FolderModel::text(FileItem& item, int column) const
{
    switch (item.kind) {
    case ParentLink:
        return column == NameColumn ? item.name : QString();
    case Folder:
        if (column == NameColumn)
            return item.name;
        return column == TypeColumn ? QStringLiteral("Folder") : QString();
    case File:
        break;
    }
    switch (column) {
    case NameColumn:
        if (item.displayName.isNull()) {
            if (!m_settings.view.HideExtensions)
                return item.name;
            const qsizetype dot = item.name.lastIndexOf(QLatin1Char('.'));
            item.displayName = dot < 0 ? item.name : item.name.left(dot);
        }
        return item.displayName;
    case SizeColumn:
        if (item.sizeText.isNull())
            item.sizeText = formatSize(item.size, QStringLiteral("%s KB"), QStringLiteral("%s MB"));
        return item.sizeText;
    case TypeColumn:
        return item.typeText;
    case ModifiedColumn:
        if (item.dateText.isNull())
            item.dateText = formatDate(FileTimes::localFieldsOf(item.time), m_settings.TimeStump != 0);
        return item.dateText;
    default:
        return {};
    }
}

QVariant FolderModel::headerData(int section, Qt::Orientation orientation, int role) const
{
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

void FolderModel::beginListing()
{
    beginResetModel();
    m_listing = true;
    m_items.clear();
}

void FolderModel::add(FileItem item) { m_items.push_back(std::move(item)); }

void FolderModel::endListing()
{
    m_listing = false;
    endResetModel();
}

void FolderModel::sortRows(const std::function<bool(const FileItem&, const FileItem&)>& before)
{
    if (m_listing) {
        std::stable_sort(m_items.begin(), m_items.end(), before);
        return;
    }
    // Outside a listing the views keep their selection: sort row numbers and
    // move the persistent indexes along.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> order(m_items.size());
    for (size_t row = 0; row < order.size(); ++row)
        order[row] = int(row);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return before(m_items[size_t(a)], m_items[size_t(b)]);
    });
    std::vector<FileItem> sorted;
    sorted.reserve(m_items.size());
    std::vector<int> newRowOf(m_items.size());
    for (size_t row = 0; row < order.size(); ++row) {
        newRowOf[size_t(order[row])] = int(row);
        sorted.push_back(std::move(m_items[size_t(order[row])]));
    }
    m_items = std::move(sorted);
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from)
        to.append(this->index(newRowOf[size_t(index.row())], index.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void FolderModel::clear()
{
    beginResetModel();
    m_items.clear();
    endResetModel();
}
