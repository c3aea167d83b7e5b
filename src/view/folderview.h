#pragma once

#include "app/viewsettings.h"
#include "platform/devicefs.h"
#include "view/foldermodel.h"
#include "view/historylist.h"
#include "view/searchresultlist.h"

#include <QItemSelectionModel>
#include <QObject>

#include <optional>

class QTreeView;
class Registry;
class StatusBar;

// The list pane: lists a folder, or the search results, into FileItem
// records, keeps the selection and writes the listing's summary to the status bar.
class FolderView : public QObject {
    Q_OBJECT
public:
    // The pseudo-folder of the search results.
    static const QString SearchFolder;

    explicit FolderView(Registry& registry, QObject* parent = nullptr);
    ~FolderView() override;

    FolderViewSettings& settings() { return m_settings; }
    void loadSettings();
    // Takes the column widths from the details view, then stores everything.
    void saveSettings();

    QTreeView* createWindow(QWidget* parent);
    QTreeView* window() const { return m_window; }
    // Picks the folder to show first from the start path and the last folder.
    void chooseFirstFolder(const std::optional<QString>& startPath);

    // Lists `path` (or the search results for SearchFolder); `treeFlag` 1 lets
    // the tree re-read the folder's children.
    void list(const QString& path, int treeFlag);
    void clear();
    // Adds one enumerated entry through the filters; only valid while listing.
    void addEntry(const QString& folder, const FindData& data, bool selectIt);
    // Shows just the entry `path` names, selected.
    void showSingle(const QString& path);
    // Recounts the file sizes of the current folder into the status bar.
    void refreshTotals();

    void openEntry(int row);
    void goUp();

    void setStatusBar(StatusBar* bar) { m_statusBar = bar; }
    void setAddressBarShown(bool shown) { m_addressBarShown = shown; }

    const QString& currentPath() const { return m_currentPath; }
    void setCurrentPath(const QString& path) { m_currentPath = path; }
    FolderModel& model() { return m_model; }
    QItemSelectionModel& selection() { return m_selection; }
    HistoryList& history() { return m_history; }
    SearchResultList& searchResults() { return m_searchResults; }
    bool hasParentEntry() const { return m_parentEntry; }

signals:
    // The address bar shows the folder listed.
    void pathShown(const QString& path);
    void navigationChanged(bool up, bool back, bool forward);

private:
    void listFolder(const QString& path, int treeFlag);
    void listSearchResults();
    void sort();
    void selectListed(bool childFound);
    void updateStatus(const QString& path, std::uint64_t total);

    Registry& m_registry;
    FolderViewSettings m_settings;
    FolderModel m_model;
    QItemSelectionModel m_selection;
    HistoryList m_history;
    SearchResultList m_searchResults;
    QString m_currentPath;
    QString m_previousPath;
    bool m_parentEntry = false;
    std::uint64_t m_listingTotal = 0;
    QStringList m_namesToSelect;
    StatusBar* m_statusBar = nullptr;
    bool m_addressBarShown = true;
    QTreeView* m_window = nullptr;
};
