#pragma once

#include "view/fileitem.h"

#include <QAbstractTableModel>

#include <functional>
#include <vector>

class DisplayInfo;

// The list's rows: one FileItem record per entry. Column texts are made when a
// view first asks for them and cached in the record.
class FolderModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NameColumn, SizeColumn, TypeColumn, ModifiedColumn, ColumnCount };

    explicit FolderModel(const DisplayInfo& display, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Names are edited in place; what an edit means is decided outside the model.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // A listing replaces every row at once, so views redraw once at the end.
    void beginListing();
    void add(FileItem item);
    void endListing();

    void clear();
    // Drops rows whose entries have gone (after a delete), without relisting.
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

    // Orders the rows; `before` says whether a goes before b. It is asked from
    // two threads at once, so it only reads.
    void sortRows(const std::function<bool(const FileItem&, const FileItem&)>& before);

    int size() const { return int(m_items.size()); }
    const FileItem& item(int row) const { return m_items[size_t(row)]; }
    FileItem& item(int row) { return m_items[size_t(row)]; }
    // The row lit up as the target of a drag (-1: none).
    void setDropRow(int row);
    // Marks a row as cut (dimmed) or not.
    void setCut(int row, bool cut);
    // The entry now has another name: its texts and, for a file, its icon are
    // made again.
    void renameItem(int row, const QString& name);
    // Every view redraws its rows (a changed setting shows on uncached texts).
    void redrawAll();

private:
    const DisplayInfo& m_display;
    mutable std::vector<FileItem> m_items;
    bool m_listing = false;
    int m_dropRow = -1;
};
