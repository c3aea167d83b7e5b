#pragma once

#include <QDialog>
#include <QIcon>
#include <QList>
#include <QString>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// One run of the folder-browse dialog, as its caller fills and reads it.
struct FolderPicker {
    QString caption;      // the dialog's title; empty keeps "Folder Tree"
    QString result;       // on OK, the chosen folder ("" for the root)
    bool changed = false; // a folder was created or renamed in the dialog
};

// Picks a folder from a tree of the device's folders, where folders can also
// be created and renamed. Opens with `currentFolder` selected (nothing for
// the root and the search results). Returns 1 on OK, 2 when cancelled;
// `changed` is worth a look either way.
int BrowseForFolder(QWidget* mainWindow, FolderPicker& picker, const QString& currentFolder,
                    const QString& myDocumentsName);

// The dialog itself. Each folder is read when it is first shown expanded,
// so that opening costs the folders on the way to the current one, not the
// whole device.
class FolderBrowseDialog : public QDialog {
    Q_OBJECT
public:
    FolderBrowseDialog(QWidget* mainWindow, FolderPicker& picker, const QString& currentFolder,
                       const QString& myDocumentsName);

    QTreeWidget* tree() const { return m_tree; }
    // The device path of an item ("" for the root).
    QString itemPath(const QTreeWidgetItem* item) const;
    void newFolder();
    void renameFolder();

private:
    QTreeWidgetItem* makeItem(const QString& name, int image) const;
    void fill(QTreeWidgetItem* item);
    void selectFolder(const QString& path);

    FolderPicker& m_picker;
    QString m_myDocumentsName;
    QList<QIcon> m_images;
    QTreeWidget* m_tree;
    QTreeWidgetItem* m_root;
};
