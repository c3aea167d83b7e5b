/*
 * Keeps the side tree of the device's folders in step with the folder list: a root item that holds
 * the folders, and a search item beside it. FillChildren merges a fresh reading into the items
 * already there, and markChildren decides each child's expander only once its parent is shown
 * expanded. Expansions made by the program go through expandByProgram, which reads each item once
 * per rebuild by way of m_filledByProgram; the user's expansions always read again. Selection
 * changes become navigateRequested, at once for the mouse and after a pause for keys. m_ready
 * holds off navigation during the tree's own updates.
 */
#include "tree/foldertree.h"

#include "common/historykeys.h"
#include "platform/devicefs.h"
#include "platform/devicepath.h"
#include "tree/treeitems.h"
#include "view/folderview.h"
#include "view/rootdisplayname.h"
#include "view/sortorder.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

// The pause after the last key before a keyboard selection is navigated to, so arrowing through
// folders does not open each one.
constexpr int keyboardRestMs = 500;
constexpr int imageRole = Qt::UserRole; // the image's index, for the selected/normal pair
// The image shown while the item is current; onSelectionChanged switches between the two roles.
constexpr int selectedImageRole = Qt::UserRole + 1;

// A folder below the root: sorts among its siblings by name as the list does.
// Its has-children mark is worked out once its parent is shown expanded, as
// it cannot be seen before: reading every subfolder of a large collapsed
// folder would cost a folder reading each.
class FolderItem : public SortedFolderItem {
public:
    using SortedFolderItem::SortedFolderItem;

    // Set once the expander has been decided, so markChildren does not enumerate this folder
    // again.
    bool marked = false;
};

} // namespace

FolderTree::FolderTree(Registry& registry, const SpecialFolderNames& names,
                       const QString& firstPath, QWidget* parent)
    : QTreeWidget(parent), m_registry(registry), m_names(names), m_readNext(firstPath) {
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    // The icons are indexed by the image constants stored in the item roles.
    m_images = folderTreeImages();
    m_navigationTimer.setSingleShot(true);
    m_navigationTimer.setInterval(keyboardRestMs);
    connect(&m_navigationTimer, &QTimer::timeout, this, &FolderTree::FlushPendingNavigation);
    setUpRenaming();
    connect(this, &QTreeWidget::itemExpanded, this, &FolderTree::onExpanded);
    connect(this, &QTreeWidget::itemCollapsed, this, &FolderTree::onCollapsed);
    connect(this, &QTreeWidget::currentItemChanged, this, &FolderTree::onSelectionChanged);
    // Builds the root and the search item and reads the root's folders at once.
    Rebuild();
}

int FolderTree::imageOf(const QTreeWidgetItem* item) {
    return item->data(0, imageRole).toInt();
}

// The icon follows the item's current selection state, so a new image on the selected item shows
// at once.
void FolderTree::setImage(QTreeWidgetItem* item, int normal, int selected) const {
    item->setData(0, imageRole, normal);
    item->setData(0, selectedImageRole, selected);
    item->setIcon(0, m_images.value(item->isSelected() ? selected : normal));
}

void FolderTree::chooseFolderImage(QTreeWidgetItem* item, std::uint32_t attributes) const {
    const QString name = item->text(0);
    const auto named = [&name](const QString& special) {
        return name.compare(special, Qt::CaseInsensitive) == 0;
    };
    // The order settles overlaps: the Start Menu and Network names win over the temporary
    // attribute, which wins over My Documents. Only a plain folder has a separate open image.
    if (named(m_names.startMenu))
        setImage(item, StartMenuImage, StartMenuImage);
    else if (named(m_names.network))
        setImage(item, NetworkImage, NetworkImage);
    else if (attributes & FILE_ATTRIBUTE_TEMPORARY)
        setImage(item, StorageCardImage, StorageCardImage);
    else if (named(m_names.myDocuments))
        setImage(item, MyDocumentsImage, MyDocumentsImage);
    else
        setImage(item, FolderImage, OpenFolderImage);
}

void FolderTree::Rebuild() {
    // Navigation is held off while items are torn down and rebuilt, and a waiting keyboard
    // navigation is dropped, since its item is about to go.
    m_ready = false;
    QWidget* hadFocus = QApplication::focusWidget();
    const bool wasVisible = isVisible();
    // Hidden while it is rebuilt and shown again only if it was visible; focus then goes back to
    // the widget that had it.
    hide();
    m_navigationTimer.stop();
    m_navPending = false;
    // Let go of the selection before its item goes.
    setCurrentItem(nullptr);
    clear();
    // The set holds pointers to items about to be deleted; clearing it keeps a new item at a
    // reused address from counting as already read.
    m_filledByProgram.clear();
    m_rootItem = new QTreeWidgetItem(this, {RootDisplayName(m_registry)});
    setImage(m_rootItem, RootImage, RootImage);
    m_rootItem->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    // expandByProgram records the root as read, so a later SyncToPath does not read it again.
    expandByProgram(m_rootItem);
    m_searchItem = new QTreeWidgetItem(this, {FolderView::SearchFolder});
    setImage(m_searchItem, SearchImage, SearchImage);
    m_ready = true;
    setVisible(wasVisible);
    if (hadFocus)
        hadFocus->setFocus();
}

// A top-level item's path is its own text, so the root gives its display name and the search item
// the search folder name. Below them the top-level text is left out, as in "\Windows\Fonts".
QString FolderTree::ItemPath(const QTreeWidgetItem* item) const {
    if (!item->parent())
        return item->text(0);
    QString path;
    for (const QTreeWidgetItem* step = item; step->parent(); step = step->parent())
        path.prepend(QLatin1Char('\\') + step->text(0));
    return path;
}

// The root and no current item both come back as QString().
QString FolderTree::SelectedPath() const {
    const QTreeWidgetItem* selected = currentItem();
    if (!selected)
        return QString();
    if (selected == m_rootItem)
        return QString();
    return ItemPath(selected);
}

// With clear, a selection at or below a child moves up to the item, every child is dropped and the
// folder is read afresh; without it, the reading is merged into the existing children. Returns how
// many subfolders were read, recycled ones left out.
int FolderTree::RefreshChildren(QTreeWidgetItem* item, bool clear) {
    if (clear) {
        for (QTreeWidgetItem* step = currentItem(); step; step = step->parent()) {
            if (step->parent() == item) {
                setCurrentItem(item);
                break;
            }
        }
        for (int index = 0; index < item->childCount(); ++index)
            forgetFilled(item->child(index));
        qDeleteAll(item->takeChildren());
    }
    return FillChildren(item, ItemPath(item));
}

int FolderTree::FillChildren(QTreeWidgetItem* item, const QString& path) {
    // The search item has no folder to read.
    if (path == FolderView::SearchFolder)
        return 0;
    // Children of the root are read from the device's root folder.
    const QString folder = path == RootDisplayName(m_registry) ? QString() : path;
    // One reading of the folder serves both steps, and names are looked up in
    // sets: a folder with many subfolders costs no more than their number.
    // Only children already there need the set of names present.
    const bool checkPresence = item->childCount() > 0;
    QSet<QString> present;
    QList<std::pair<QString, std::uint32_t>> subfolders;
    // The callback returns true, so every subfolder is read.
    DeviceFs::enumerateSubfolders(folder, [&](const QString& name, std::uint32_t attributes) {
        // Recycled folders still count as present, so an existing item for one is not taken as
        // vanished; they are only kept out of the new children.
        if (checkPresence)
            present.insert(name);
        if (!isRecycledFolder(name))
            subfolders.append({name, attributes});
        return true;
    });
    // Runs before the newcomers are worked out, so known holds only the children that remain.
    removeVanished(item, folder, present);

    QSet<QString> known;
    known.reserve(item->childCount());
    for (int index = 0; index < item->childCount(); ++index)
        known.insert(item->child(index)->text(0));
    QList<std::pair<QString, std::uint32_t>> newcomers;
    // A name seen twice in one reading is added once.
    for (const auto& entry : std::as_const(subfolders)) {
        if (!known.contains(entry.first)) {
            known.insert(entry.first);
            newcomers.append(entry);
        }
    }
    // Newcomers go in sorted; the whole level is sorted only when they join
    // children already there.
    std::stable_sort(newcomers.begin(), newcomers.end(), [](const auto& a, const auto& b) {
        return compareNames(a.first, b.first) < 0;
    });
    // Taken before the newcomers are added: a level that was empty needs no sort, since its
    // children came in sorted.
    const bool hadChildren = item->childCount() > 0;
    QList<QTreeWidgetItem*> added;
    added.reserve(newcomers.size());
    for (const auto& [name, attributes] : std::as_const(newcomers)) {
        auto* child = new FolderItem(name);
        chooseFolderImage(child, attributes);
        added.append(child);
    }
    item->addChildren(added);
    // Children's expanders are decided only when they can be seen.
    if (item->isExpanded())
        markChildren(item);
    // The item's own expander follows from this reading; a folder whose only subfolder is a
    // recycled one loses its expander.
    item->setChildIndicatorPolicy(item->childCount() > 0 ? QTreeWidgetItem::ShowIndicator
                                                         : QTreeWidgetItem::DontShowIndicator);
    if (hadChildren && !added.isEmpty())
        item->sortChildren(0, Qt::AscendingOrder);
    // Counts every non-recycled subfolder read, including those that already had items.
    return int(subfolders.size());
}

void FolderTree::removeVanished(QTreeWidgetItem* item, const QString& folder,
                                const QSet<QString>& present) {
    // Only a child missing from the folder's reading of its subfolders is
    // asked for again (it may still exist, as a file).
    for (int index = item->childCount() - 1; index >= 0; --index) {
        QTreeWidgetItem* child = item->child(index);
        const QString name = child->text(0);
        if (present.contains(name) ||
            DeviceFs::attributes(DevicePath::join(folder, name)) != INVALID_FILE_ATTRIBUTES)
            continue;
        // A selection inside the vanished folder moves up to its parent first.
        for (QTreeWidgetItem* step = currentItem(); step; step = step->parent()) {
            if (step == child) {
                setCurrentItem(item);
                break;
            }
        }
        // The set entries for the whole subtree go before its items are deleted.
        forgetFilled(child);
        delete item->takeChild(index);
    }
}

void FolderTree::markChildren(QTreeWidgetItem* item) {
    // The root's folder is the device root, given as an empty path and not as the display name.
    const QString folder = item == m_rootItem ? QString() : ItemPath(item);
    for (int index = 0; index < item->childCount(); ++index) {
        auto* child = dynamic_cast<FolderItem*>(item->child(index));
        if (!child || child->marked)
            continue;
        // The folder that SyncToPath is about to reread is skipped; that reading sets its mark
        // instead, which saves a second enumeration.
        if (!m_readNext.isNull() && DevicePath::join(folder, child->text(0)) == m_readNext)
            continue;
        child->setChildIndicatorPolicy(HasSubfolders(folder, child->text(0))
                                           ? QTreeWidgetItem::ShowIndicator
                                           : QTreeWidgetItem::DontShowIndicator);
        child->marked = true;
    }
}

bool FolderTree::HasSubfolders(const QString& path, const QString& name) const {
    // Stops at the first subfolder: a big folder costs no more than a small one.
    bool found = false;
    DeviceFs::enumerateSubfolders(DevicePath::join(path, name),
                                  [&found](const QString& subfolder, std::uint32_t) {
                                      // Recycled folders do not count; returning false stops the
                                      // enumeration at the first other subfolder.
                                      found = !isRecycledFolder(subfolder);
                                      return !found;
                                  });
    return found;
}

// Recurses over the whole subtree, since any descendant may have been expanded by the program.
void FolderTree::forgetFilled(const QTreeWidgetItem* item) {
    m_filledByProgram.remove(item);
    for (int index = 0; index < item->childCount(); ++index)
        forgetFilled(item->child(index));
}

void FolderTree::expandByProgram(QTreeWidgetItem* item) {
    // The flag lets onExpanded tell this expansion from the user's. An item that is already
    // expanded emits no itemExpanded, so onExpanded is called directly.
    m_programExpanding = true;
    if (item->isExpanded()) {
        onExpanded(item);
    } else {
        item->setExpanded(true);
    }
    m_programExpanding = false;
}

void FolderTree::onExpanded(QTreeWidgetItem* item) {
    // The program's expansions read an item once; the user's always read again.
    if (m_programExpanding) {
        // Already read by the program since the last rebuild: only the expanders still undecided
        // among its children are worked out.
        if (m_filledByProgram.contains(item)) {
            markChildren(item);
            return;
        }
        m_filledByProgram.insert(item);
    }
    RefreshChildren(item, false);
}

void FolderTree::onCollapsed(QTreeWidgetItem* item) {
    // Collapsing the selected folder's ancestor moves the selection onto it,
    // and the list follows.
    QTreeWidgetItem* selected = currentItem();
    // Nothing happens when the selection is the collapsed item itself, or during the tree's own
    // updates.
    if (!selected || selected == item || !m_ready)
        return;
    for (QTreeWidgetItem* step = selected->parent(); step; step = step->parent()) {
        if (step == item) {
            // m_ready is off for the move, so onSelectionChanged does not navigate; navigation is
            // then asked for once, here.
            m_ready = false;
            setCurrentItem(item);
            m_ready = true;
            NavigateToSelection();
            return;
        }
    }
}

// Expands the tree down to the path and, with select, makes the deepest folder found current,
// without navigating, since m_ready is off. With refresh, the last folder reached is read again.
void FolderTree::SyncToPath(const QString& path, bool refresh, bool select) {
    m_ready = false;
    // For the search results only the search item is made current; the root is still read if it
    // has not been.
    if (path == FolderView::SearchFolder) {
        expandByProgram(m_rootItem);
        setCurrentItem(m_searchItem);
        m_readNext.clear();
        m_ready = true;
        return;
    }
    m_navigationTimer.stop();
    const QStringList components = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    // m_readNext names the folder that will be reread below, "\Windows\Fonts" for
    // "Windows\Fonts\", so that markChildren skips it until then.
    if (refresh)
        m_readNext = components.isEmpty() ? QString()
                                          : QLatin1Char('\\') + components.join(QLatin1Char('\\'));
    expandByProgram(m_rootItem);
    QTreeWidgetItem* current = m_rootItem;
    for (qsizetype step = 0; step < components.size(); ++step) {
        QTreeWidgetItem* match = nullptr;
        // Matches item texts case-sensitively; at a miss the walk stops at the deepest folder
        // found.
        for (int index = 0; index < current->childCount() && !match; ++index) {
            if (current->child(index)->text(0) == components[step])
                match = current->child(index);
        }
        if (!match)
            break;
        current = match;
        // Only the ancestors are expanded, not the last folder reached.
        if (step + 1 < components.size())
            expandByProgram(current);
    }
    if (refresh) {
        const bool hadChild = current->childCount() > 0;
        const bool wasExpanded = current->isExpanded();
        // Reads the folder again even when the program has read it before.
        RefreshChildren(current, false);
        // The reading just made gave the item its mark.
        if (auto* folderItem = dynamic_cast<FolderItem*>(current))
            folderItem->marked = true;
        m_programExpanding = true;
        // It stays expanded only when it already was and had children before this reading. The
        // flag makes this expansion count as the program's, so onExpanded reads the folder at most
        // once per rebuild.
        current->setExpanded(hadChild && wasExpanded);
        m_programExpanding = false;
    }
    // Cleared so that later expansions mark that folder as usual.
    m_readNext.clear();
    if (select)
        setCurrentItem(current);
    m_ready = true;
}

void FolderTree::NavigateToSelection() {
    emit navigateRequested(SelectedPath());
}

void FolderTree::onSelectionChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
    // Only the selected item shows its selected image.
    if (previous)
        previous->setIcon(0, m_images.value(previous->data(0, imageRole).toInt()));
    if (current)
        current->setIcon(0, m_images.value(current->data(0, selectedImageRole).toInt()));
    // The cause is used once and reset to Program, so one key or click counts for one change only.
    const Cause cause = std::exchange(m_cause, Cause::Program);
    // Changes made while the tree rebuilds or syncs, or while it lacks focus, only update the
    // icons.
    if (!m_ready || !hasFocus())
        return;
    m_navigationTimer.stop();
    if (cause == Cause::Keyboard) {
        // Each key restarts the wait, so navigation comes keyboardRestMs after the last key, or
        // when focus leaves.
        m_navigationTimer.start();
        m_navPending = true;
    } else if (cause == Cause::Pointer) {
        NavigateToSelection();
    }
}

void FolderTree::FlushPendingNavigation() {
    m_navigationTimer.stop();
    // Navigates only when a keyboard change is still waiting, and does nothing otherwise.
    if (std::exchange(m_navPending, false))
        NavigateToSelection();
}

void FolderTree::keyPressEvent(QKeyEvent* event) {
    // Back and forward keys become history requests and never reach the tree.
    switch (historyKeyOf(event)) {
    case HistoryKey::Back:
        emit backRequested();
        return;
    case HistoryKey::Forward:
        emit forwardRequested();
        return;
    case HistoryKey::None:
        break;
    }
    // Marks the selection changes this key causes as the keyboard's, for the delayed navigation.
    m_cause = Cause::Keyboard;
    QTreeWidget::keyPressEvent(event);
    m_cause = Cause::Program;
}

void FolderTree::mousePressEvent(QMouseEvent* event) {
    // A click navigates at once, without the keyboard's pause.
    m_cause = Cause::Pointer;
    QTreeWidget::mousePressEvent(event);
    m_cause = Cause::Program;
}

void FolderTree::focusOutEvent(QFocusEvent* event) {
    QTreeWidget::focusOutEvent(event);
    // Leaving the tree carries out a waiting keyboard navigation instead of dropping it.
    FlushPendingNavigation();
}
