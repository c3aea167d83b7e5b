#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QTreeWidgetItem>

// What the folder trees share: the program's tree and the folder-browse
// dialog show the same images and leave out the same folders.

// The images by index: 0 root, 1 folder, 2 open folder, 3 mounted volume,
// 4 My Documents, 5 Start Menu, 6 network, 7 search results.
QList<QIcon> folderTreeImages();

// The recycle bin never shows in a tree.
bool isRecycledFolder(const QString& name);

// A folder item that sorts among its siblings by name as the list does.
class SortedFolderItem : public QTreeWidgetItem {
public:
    explicit SortedFolderItem(const QString& name) : QTreeWidgetItem(QStringList{name}) {}
    bool operator<(const QTreeWidgetItem& other) const override;
};
