#pragma once

#include "view/iconcache.h"

#include <QSet>
#include <QTimer>
#include <QTreeWidget>

#include <optional>

class LabelEditDelegate;
class Registry;

// The tree of the device's folders beside the list: one root item, filled a
// level at a time as items expand, and a "File Search" item for the search
// results. It follows every listing and leads the list when the user picks a
// folder. Items hold only their names and images; paths are rebuilt from them.
class FolderTree : public QTreeWidget {
    Q_OBJECT
public:
    enum Image {
        RootImage = 0,
        FolderImage = 1,
        OpenFolderImage = 2,
        StorageCardImage = 3,
        MyDocumentsImage = 4,
        StartMenuImage = 5,
        NetworkImage = 6,
        SearchImage = 7,
    };

    // `firstPath` is the folder the list shows first; the tree reads it in
    // full when it follows the list there.
    FolderTree(Registry& registry, const SpecialFolderNames& names, const QString& firstPath,
               QWidget* parent = nullptr);

    void Rebuild();
    void SyncToPath(const QString& path, bool refresh, bool select);
    int RefreshChildren(QTreeWidgetItem* item, bool clear);
    QString ItemPath(const QTreeWidgetItem* item) const;
    QString SelectedPath() const;
    void NavigateToSelection();
    void FlushPendingNavigation();

    QTreeWidgetItem* rootItem() const { return m_rootItem; }
    QTreeWidgetItem* searchItem() const { return m_searchItem; }
    bool isReady() const { return m_ready; }

    // Drop target: lights up the folder under a point of the viewport (not
    // the search results), or none.
    void DragOver(const QPoint& viewportPoint);
    void ClearDropHighlight();
    // The folder a drop at this point of the viewport would go to, if any.
    QTreeWidgetItem* dropTargetAt(const QPoint& viewportPoint) const;

    // Opens the name editor on the selected folder, with `text` in it when given.
    void BeginRename(const std::optional<QString>& text = std::nullopt);
    bool isEditing() const;
    // The image an item was given, by its index in the table above.
    static int imageOf(const QTreeWidgetItem* item);

signals:
    // The list is to show this folder (the tree has selected it already).
    void navigateRequested(const QString& path);
    void backRequested();
    void forwardRequested();
    void labelEditStarted();
    // Every edit ends so, confirmed or cancelled.
    void labelEditEnded();
    // A confirmed name for the folder `path`, reported once the editor closed.
    void labelEdited(const QString& path, const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void setUpRenaming();
    int FillChildren(QTreeWidgetItem* item, const QString& path);
    bool HasSubfolders(const QString& path, const QString& name) const;
    // Drops the children that no longer exist; `present` holds the names the
    // folder was just read with.
    void removeVanished(QTreeWidgetItem* item, const QString& folder, const QSet<QString>& present);
    // Gives the children that have none yet their has-children mark.
    void markChildren(QTreeWidgetItem* item);
    void setImage(QTreeWidgetItem* item, int normal, int selected) const;
    void chooseFolderImage(QTreeWidgetItem* item, std::uint32_t attributes) const;
    // Expansion by the program fills an item only the first time.
    void expandByProgram(QTreeWidgetItem* item);
    // Drops an item and its descendants from the record of program expansions.
    void forgetFilled(const QTreeWidgetItem* item);
    void onExpanded(QTreeWidgetItem* item);
    void onCollapsed(QTreeWidgetItem* item);
    void onSelectionChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);

    Registry& m_registry;
    const SpecialFolderNames& m_names;
    QList<QIcon> m_images;
    QTreeWidgetItem* m_rootItem = nullptr;
    QTreeWidgetItem* m_searchItem = nullptr;
    QSet<const QTreeWidgetItem*> m_filledByProgram;
    // The folder a synchronisation is about to read in full: its mark comes
    // from that reading, so marking it first would read it twice.
    QString m_readNext;
    QTimer m_navigationTimer;
    LabelEditDelegate* m_labelEditor = nullptr;
    QString m_editPath;                // the folder whose name is being edited
    QPersistentModelIndex m_dropIndex; // gone by itself when the item goes
    bool m_ready = true;
    bool m_navPending = false;
    bool m_programExpanding = false;
    enum class Cause { Program, Keyboard, Pointer } m_cause = Cause::Program;
};
