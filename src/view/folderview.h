#pragma once

#include "common/viewsettings.h"
#include "platform/devicefs.h"
#include "view/displayinfo.h"
#include "view/foldermodel.h"
#include "view/historylist.h"
#include "view/iconcache.h"
#include "view/searchresultlist.h"

#include <QItemSelectionModel>
#include <QObject>

#include <functional>
#include <optional>

class FolderListWindow;
class Registry;
class StatusDisplay;
struct AppSettings;

// The list pane: lists a folder, or the search results, into FileItem
// records, sorts them, moves from folder to folder and keeps the history,
// and shows the entries in one of five presentations.
class FolderView : public QObject {
    Q_OBJECT
public:
    // The pseudo-folder of the search results.
    static const QString SearchFolder;

    explicit FolderView(Registry& registry, QObject* parent = nullptr);
    ~FolderView() override;

    FolderViewSettings& settings() { return m_settings; }
    Registry& registry() { return m_registry; }
    void loadSettings();
    // Takes the column widths from the details view, then stores everything.
    void saveSettings();
    // The system folders of the Go menu and the names that get special icons.
    void setSystemFolders(const AppSettings& app);

    FolderListWindow* createWindow(QWidget* parent);
    FolderListWindow* window() const { return m_window; }
    // Picks the folder to show first from the start path and the last folder.
    void chooseFirstFolder(const std::optional<QString>& startPath);

    // Listing. `treeFlag` 1 lets the tree re-read the listed folder's children.
    void list(const QString& path, int treeFlag);
    void clear();
    // Adds one enumerated entry through the filters; only valid while listing.
    void addEntry(const QString& folder, const FindData& data, bool selectIt);
    // Shows just the entry `path` names, selected.
    void showSingle(const QString& path);
    // Recounts the file sizes of the current folder into the status bar.
    void refreshTotals();

    // Sorting.
    void sort();
    void setSortCommand(int command);
    void columnClicked(int subItem);

    // Navigation. Without a path, goToPath takes the address field's text.
    void goToPath(const std::optional<QString>& path = std::nullopt);
    void goUp();
    void openSelected();
    // The first selected row in list order, or -1.
    int firstSelectedRow() const;
    void openEntry(int row);
    void goBack();
    void goForward();
    void refresh();
    // The Go menu's places and the user paths.
    void goToPlace(int command);

    // Presentations.
    void setViewStyle(int command);
    void cycleViewStyle();
    IconCache& smallIcons() { return m_smallIcons; }
    IconCache& largeIcons() { return m_largeIcons; }

    void setStatusDisplay(StatusDisplay* display) { m_status = display; }
    void setAddressBarShown(bool shown) { m_addressBarShown = shown; }
    void setAddressTextSource(std::function<QString()> source) {
        m_addressText = std::move(source);
    }

    const QString& currentPath() const { return m_currentPath; }
    FolderModel& model() { return m_model; }
    QItemSelectionModel& selection() { return m_selection; }
    HistoryList& history() { return m_history; }
    SearchResultList& searchResults() { return m_searchResults; }
    bool hasParentEntry() const { return m_parentEntry; }
    const SpecialFolderNames& specialFolderNames() const { return m_specialNames; }
    const ArchiverLibs& archivers() const { return m_archivers; }
    void setArchivers(const ArchiverLibs& libs) { m_archivers = libs; }

signals:
    // The address bar shows the folder listed.
    void pathShown(const QString& path);
    void navigationChanged(bool up, bool back, bool forward);
    void sortChanged(int sortKey, bool ascending);
    void viewStyleChanged(int viewStyle, int extendedStyle);
    // A file was activated; opening it is not the list's business.
    void fileOpenRequested(const QString& path);
    // After every listing: the tree shows and selects the folder listed;
    // `refresh` lets it read that folder's children again.
    void treeSyncRequested(const QString& path, bool refresh);
    // Refresh asks the tree and the folder-built menus to read again.
    void refreshRequested();

private:
    void listFolder(const QString& path, int treeFlag);
    void listSearchResults();
    void selectListed(bool childFound);
    void updateStatus(const QString& path, std::uint64_t total);
    QWidget* messageOwner() const;
    void useIconsOfViewStyle();

    Registry& m_registry;
    FolderViewSettings m_settings;
    SpecialFolderNames m_specialNames;
    ArchiverLibs m_archivers;
    DisplayInfo m_display;
    IconCache m_smallIcons;
    IconCache m_largeIcons;
    FolderModel m_model;
    QItemSelectionModel m_selection;
    HistoryList m_history;
    SearchResultList m_searchResults;
    QString m_currentPath;
    QString m_previousPath;
    QString m_desktopPath;
    QString m_myDocumentPath;
    QString m_startMenuPath;
    bool m_parentEntry = false;
    std::uint64_t m_listingTotal = 0;
    QStringList m_namesToSelect;
    StatusDisplay* m_status = nullptr;
    bool m_addressBarShown = true;
    std::function<QString()> m_addressText;
    FolderListWindow* m_window = nullptr;
};
