/*
 * A controller object owns the list pane's settings, model, shared selection model, small and
 * large icon caches, history and search results. It fills the model from a folder enumeration or
 * from the stored search results, filtering each entry in addEntry. After filling, it sorts the
 * rows, picks the selection, updates the status display and emits signals for the address bar,
 * tree and navigation buttons. The window is optional: each step that touches it checks m_window
 * first. createWindow reads the column widths from m_settings, so loadSettings should come before
 * it.
 */
#include "view/folderview.h"

#include "common/appsettings.h"
#include "common/statusdisplay.h"
#include "platform/devicepath.h"
#include "platform/shellinfo.h"
#include "platform/waitcursor.h"
#include "view/folderlistwindow.h"
#include "view/formats.h"
#include "view/rootdisplayname.h"

#include <QAbstractItemView>

// list() compares paths against this pseudo-path to list the search results instead of a folder.
const QString FolderView::SearchFolder = QStringLiteral("File Search");

namespace {

bool isFolder(std::uint32_t attributes) {
    return attributes & FILE_ATTRIBUTE_DIRECTORY;
}

// The child of `path` that the previous folder lay in, when `path` is its
// ancestor: going up selects the folder the user came from.
QString childToSelect(const QString& path, const QString& previousPath) {
    // Example: previousPath "\A\B" gives k = 2. For path "\A", both left(2) parts are "\A", so the
    // child is "B".
    const qsizetype k = previousPath.lastIndexOf(QLatin1Char('\\'));
    // An empty previous path, or one with no backslash, has no child to select.
    if (previousPath.isEmpty() || k < 0)
        return QString();
    if (path.left(k) != previousPath.left(k))
        return QString();
    return previousPath.mid(k + 1);
}

} // namespace

FolderView::FolderView(Registry& registry, QObject* parent)
    : QObject(parent), m_registry(registry), m_display(m_settings, ShellInfo::typeName),
      m_smallIcons(m_settings, m_specialNames, m_archivers),
      m_largeIcons(m_settings, m_specialNames, m_archivers), m_model(m_display),
      m_selection(&m_model), m_addressText([this] { return m_currentPath; }) {}

FolderView::~FolderView() = default;

void FolderView::loadSettings() {
    loadViewSettings(m_registry, m_settings);
    // The remembered folder becomes current; chooseFirstFolder may then replace or clear it.
    m_currentPath = m_settings.lastFolder;
}

void FolderView::saveSettings() {
    // Widths are read back only while Details is the style. Otherwise the stored widths are saved
    // unchanged.
    if (m_window && m_settings.view.ViewStyle == FolderListWindow::Details) {
        m_settings.view.NameWidth = m_window->columnWidth(FolderModel::NameColumn);
        m_settings.view.SizeWidth = m_window->columnWidth(FolderModel::SizeColumn);
        m_settings.view.TypeWidth = m_window->columnWidth(FolderModel::TypeColumn);
        m_settings.view.ModifiedWidth = m_window->columnWidth(FolderModel::ModifiedColumn);
    }
    m_settings.lastFolder = m_currentPath;
    saveViewSettings(m_registry, m_settings);
}

void FolderView::setSystemFolders(const AppSettings& app) {
    m_specialNames = SpecialFolderNames{app.MyDocumentsName, app.StartMenuName, app.NetworkName};
    m_desktopPath = app.DesktopPath;
    m_myDocumentPath = app.MyDocumentPath;
    m_startMenuPath = app.StartMenuPath;
}

FolderListWindow* FolderView::createWindow(QWidget* parent) {
    m_window = new FolderListWindow(&m_model, &m_selection, parent);
    m_window->setColumnWidth(FolderModel::NameColumn, m_settings.view.NameWidth);
    m_window->setColumnWidth(FolderModel::SizeColumn, m_settings.view.SizeWidth);
    m_window->setColumnWidth(FolderModel::TypeColumn, m_settings.view.TypeWidth);
    m_window->setColumnWidth(FolderModel::ModifiedColumn, m_settings.view.ModifiedWidth);
    // The small cache is built with false and the large one with true. Both are built before
    // useIconsOfViewStyle picks one.
    m_smallIcons.BuildIconCache(false);
    m_largeIcons.BuildIconCache(true);
    useIconsOfViewStyle();
    connect(m_window, &FolderListWindow::columnClicked, this, &FolderView::columnClicked);
    connect(m_window, &FolderListWindow::backRequested, this, &FolderView::goBack);
    connect(m_window, &FolderListWindow::forwardRequested, this, &FolderView::goForward);
    return m_window;
}

void FolderView::chooseFirstFolder(const std::optional<QString>& startPath) {
    const auto isExistingFolder = [](const QString& path) {
        const std::uint32_t attributes = DeviceFs::attributes(path);
        // A missing path reports INVALID_FILE_ATTRIBUTES, which counts as no folder.
        return attributes != INVALID_FILE_ATTRIBUTES && isFolder(attributes);
    };
    if (startPath) {
        // A start path that is no folder leaves the last folder, whatever the setting.
        if (isExistingFolder(*startPath))
            m_currentPath = *startPath;
    } else if (!m_settings.view.RememberLastFolder || !isExistingFolder(m_currentPath)) {
        // With no start path, the remembered folder is kept only if the setting allows it and the
        // folder still exists. Otherwise the path is cleared.
        m_currentPath.clear();
    }
}

void FolderView::list(const QString& path, int treeFlag) {
    // Updates stay off for the whole listing, so the window paints once at the end.
    if (m_window)
        m_window->setUpdatesEnabled(false);
    if (path == SearchFolder)
        listSearchResults();
    else
        listFolder(path, treeFlag);
    if (m_window)
        m_window->setUpdatesEnabled(true);
}

void FolderView::clear() {
    m_model.clear();
    m_parentEntry = false;
}

void FolderView::listFolder(const QString& path, int treeFlag) {
    WaitCursor wait;
    if (m_status)
        m_status->showText(QStringLiteral("Loading..."));
    m_history.push(path);

    m_model.beginListing();
    m_listingTotal = 0;
    m_namesToSelect.clear();
    // The ".." row is added only for a non-empty path when ShowUpLevel is set, and it goes in
    // before any enumerated entry.
    m_parentEntry = !path.isEmpty() && m_settings.view.ShowUpLevel;
    if (m_parentEntry) {
        FileItem parent;
        parent.name = QStringLiteral("..");
        parent.kind = ParentLink;
        parent.iconIndex = 0;
        m_model.add(std::move(parent));
    }
    // The child is worked out from the folder listed last time, before m_previousPath is replaced
    // at the end.
    const QString child = childToSelect(path, m_previousPath);
    bool childFound = false;
    DeviceFs::enumerateFolder(path, [&](const FindData& entry) {
        // HideFolder drops every folder here, before addEntry applies its own filters.
        if (m_settings.HideFolder && isFolder(entry.attributes))
            return;
        const bool isChild = !child.isEmpty() && entry.name == child;
        childFound = childFound || isChild;
        addEntry(path, entry, isChild);
    });
    if (m_model.size() > 0)
        sort();
    m_model.endListing();

    // This runs after endListing so the row count is final. updateStatus also sets m_currentPath.
    updateStatus(path, m_listingTotal);
    emit treeSyncRequested(path, treeFlag != 0);
    selectListed(childFound);
    // Updated last so the next listing can find the child to select.
    m_previousPath = path;
}

void FolderView::listSearchResults() {
    WaitCursor wait;
    if (m_status)
        m_status->showText(QStringLiteral("Loading..."));
    m_model.beginListing();
    m_listingTotal = 0;
    m_namesToSelect.clear();
    m_parentEntry = false;
    // Results whose files have gone are dropped for good.
    for (auto it = m_searchResults.begin(); it != m_searchResults.end();) {
        // A result whose file no longer exists is erased from m_searchResults itself, not just
        // skipped for this listing.
        const std::uint32_t attributes =
            DeviceFs::attributes(DevicePath::join(it->folder, it->name));
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            it = m_searchResults.erase(it);
            continue;
        }
        FindData entry;
        entry.name = it->name;
        entry.attributes = it->attributes;
        // The one stored time fills both fields, because addEntry reads creation time for folders
        // and last-write time for files.
        entry.creationTime = it->time;
        entry.lastWriteTime = it->time;
        entry.sizeLow = it->size;
        addEntry(it->folder, entry, false);
        ++it;
    }
    if (m_model.size() > 0)
        sort();
    m_model.endListing();
    updateStatus(SearchFolder, m_listingTotal);
    emit treeSyncRequested(SearchFolder, false);
    selectListed(false);
}

void FolderView::addEntry(const QString& folder, const FindData& data, bool selectIt) {
    const bool hidden = data.attributes & FILE_ATTRIBUTE_HIDDEN;
    FileItem item;
    if (isFolder(data.attributes)) {
        if (hidden && m_settings.view.HideHidden)
            return;
        // A folder named "Recycled", in any letter case, is never listed.
        if (data.name.compare(QLatin1String("Recycled"), Qt::CaseInsensitive) == 0)
            return;
        item.kind = Folder;
        item.time = data.creationTime;
    } else {
        if ((hidden && m_settings.view.HideHidden) ||
            ((data.attributes & FILE_ATTRIBUTE_SYSTEM) && m_settings.view.HideSystem) ||
            ((data.attributes & FILE_ATTRIBUTE_INROM) && m_settings.view.HideRom))
            return;
        item.kind = File;
        // Only file times are converted from UTC to local time; folder creation times are stored
        // as given.
        item.time = FileTimes::utcToLocal(data.lastWriteTime);
        item.size = data.sizeLow;
        // The total counts only files that pass the filters, and only their sizeLow part.
        m_listingTotal += data.sizeLow;
    }
    item.folder = folder;
    item.name = data.name;
    item.attributes = data.attributes;
    if (selectIt)
        m_namesToSelect.append(data.name);
    m_model.add(std::move(item));
}

void FolderView::showSingle(const QString& path) {
    // An empty path or the root's display name clears the current path and leaves the model
    // untouched.
    if (path.isEmpty() || path == RootDisplayName(m_registry)) {
        m_currentPath.clear();
        return;
    }
    if (m_window)
        m_window->setUpdatesEnabled(false);
    m_model.beginListing();
    m_parentEntry = false;
    m_namesToSelect.clear();
    FindData data;
    // If the entry cannot be found, the model ends up empty.
    if (DeviceFs::findData(path, data))
        addEntry(DevicePath::parentOf(path), data, true);
    m_model.endListing();
    m_currentPath = path;
    // Selects every row, which is the single entry when it was found.
    m_selection.select(
        QItemSelection(m_model.index(0, 0),
                       m_model.index(m_model.size() - 1, FolderModel::ColumnCount - 1)),
        QItemSelectionModel::ClearAndSelect);
    if (m_window)
        m_window->setUpdatesEnabled(true);
}

void FolderView::refreshTotals() {
    std::uint64_t total = 0;
    // This fresh enumeration skips only folders. It applies none of addEntry's hidden, system or
    // ROM filters.
    DeviceFs::enumerateFolder(m_currentPath, [&total](const FindData& entry) {
        if (!isFolder(entry.attributes))
            total += entry.sizeLow;
    });
    updateStatus(m_currentPath, total);
}

void FolderView::selectListed(bool childFound) {
    // The old selection is cleared first, so an empty model ends with nothing selected.
    m_selection.clearSelection();
    if (m_model.size() == 0)
        return;
    const auto rowFlags = QItemSelectionModel::Select | QItemSelectionModel::Rows;
    if (childFound) {
        // Every row whose name was queued is selected. The current index ends on the last match,
        // and the view scrolls to the first.
        QModelIndex first;
        for (int row = 0; row < m_model.size(); ++row) {
            if (!m_namesToSelect.contains(m_model.item(row).name))
                continue;
            const QModelIndex index = m_model.index(row, 0);
            m_selection.select(index, rowFlags);
            m_selection.setCurrentIndex(index, QItemSelectionModel::NoUpdate);
            if (!first.isValid())
                first = index;
        }
        if (m_window && first.isValid())
            m_window->currentView()->scrollTo(first, QAbstractItemView::EnsureVisible);
        return;
    }
    // Without a matched child, row 0 becomes selected and current.
    const QModelIndex top = m_model.index(0, 0);
    m_selection.select(top, rowFlags);
    m_selection.setCurrentIndex(top, QItemSelectionModel::NoUpdate);
}

void FolderView::updateStatus(const QString& path, std::uint64_t total) {
    m_currentPath = path;
    emit pathShown(path);
    qint64 count = m_model.size();
    // The ".." row is not counted as a file. For example, 11 rows with a parent entry show "10
    // files".
    if (m_parentEntry && !path.isEmpty() && path.compare(SearchFolder, Qt::CaseInsensitive) != 0)
        --count;
    if (m_status) {
        if (m_addressBarShown) {
            m_status->showTwo(QStringLiteral("%1 files").arg(formatCount(count)),
                                 QStringLiteral("%1 bytes").arg(formatCount(qint64(total))));
        } else {
            // A path containing a backslash shows its last component; any other path shows the
            // root's display name.
            const QString name = m_currentPath.contains(QLatin1Char('\\'))
                                     ? DevicePath::lastComponent(m_currentPath)
                                     : RootDisplayName(m_registry);
            m_status->showThree(
                name, formatCount(count),
                formatSize(total, QStringLiteral("%sKB"), QStringLiteral("%sMB")));
        }
    }
    // Going up is offered whenever the path is not empty.
    emit navigationChanged(!path.isEmpty(), m_history.hasOlder(), m_history.hasNewer());
}
