#pragma once

#include "app/focuscycle.h"
#include "common/appsettings.h"
#include "fileops/dropdecision.h"
#include "fileops/favoritesmenu.h"
#include "fileops/fileclipboard.h"
#include "fileops/sendcommands.h"
#include "platform/singleinstance.h"
#include "view/folderview.h"

#include <QMainWindow>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTimer>

#include <optional>

class BandBar;
class QMouseEvent;
class QTreeWidgetItem;
class CommandStates;
class ContextMenus;
class MountWatcher;
class PaneArea;
class FolderTree;
class Registry;
class StatusBar;

// The main window: the command bands, the tree and list panes and the status
// bar. Every command, key and pane event ends in routeCommand, which hands
// it to the pane that has the focus. Settings are saved when it closes.
class AppFrame : public QMainWindow {
    Q_OBJECT
public:
    AppFrame(Registry& registry, const AppSettings& settings, std::optional<QString> startPath);
    ~AppFrame() override;

    // Creates the children in order, shows the window and lists the first folder.
    void createPanes();
    // A message from another instance of the program; answers 0.
    std::uint32_t handleInstanceMessage(const InstanceMessage& message);

    void routeCommand(int command);
    void toggleStatusBar();
    void toggleTree();
    void applyFont();
    // The coalesced refresh: the folder is listed again 2 seconds after the
    // last request; a device change only lists it when it is the root.
    void requestRefresh(bool deviceChange);
    void relayout();

    AppSettings& settings() { return m_settings; }
    FolderView& folderView() { return m_folderView; }
    FileClipboard& fileClipboard() { return m_clipboard; }
    SendCommands& sendCommands() { return m_sending; }
    FavoritesMenu& favorites() { return m_favorites; }
    // Reads the preferred applications again into the Send To menus.
    void buildAppMenu();
    // The list's pop-up menu for what is selected, at a point of its viewport.
    void ShowListMenu(const QPoint& listPoint);
    // The tree's pop-up menu for the folder at a point of its viewport;
    // `selectIt` selects that folder first.
    void ShowTreeMenu(const QPoint& treePoint, bool selectIt);
    ContextMenus* popupMenus() const { return m_popups; }
    bool dragInProgress() const {
        return m_drag.kind == DragState::Files || m_drag.kind == DragState::Range;
    }
    BandBar& bands() { return *m_bands; }
    StatusBar* statusBarPane() const { return m_statusBar; }
    FolderTree* treePane() const { return m_tree; }
    bool ctrlKeyMode() const { return m_ctrlKeyMode; }
    bool shiftKeyMode() const { return m_shiftKeyMode; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void connectBands();
    void connectList();
    void connectTree();
    FocusPane focusPane() const;
    void moveFocus(bool forward);
    void setFocusTo(FocusPane pane);
    void toggleModifierMode(bool ctrl);
    void delayedRefresh();
    void updateForListSelection();
    bool paneKeyPressed(FocusPane pane, QKeyEvent* event);
    bool listMousePressed(QObject* viewport, QMouseEvent* event);
    void listTapped();
    void routeClipboardCommand(int command);
    void openWithParameters();
    void renameSelected();
    void showProperties();
    bool runTreeCommand(int command);
    void treeGoUp();
    void showMenuFromKeyboard(FocusPane pane);
    void preparePopupStates(CommandStates& states);

    // A press that may become a drag: of files, or of a range of rows.
    struct DragState {
        enum Kind { None, Pending, Files, Range } kind = None;
        bool fromList = true;
        QPoint pressPoint; // in the source's viewport
        int row = -1;      // the list row pressed
        bool onSelectedRow = false;
        bool toggleOnRelease = false;   // a Ctrl tap on a selected row
        QPersistentModelIndex treeItem; // the tree folder pressed
    };
    QWidget* listViewport() const;
    bool dragMouseEvent(QObject* watched, QMouseEvent* event);
    void DragPress(bool fromList, const QPoint& point);
    void DragBegin();
    void DragMove(const QPoint& globalPos);
    void DragRelease(DragState::Kind kind, const QPoint& globalPos);
    void DragCancel();
    void endFileDrag();
    std::optional<DropOperation> askDropOperation(const QPoint& globalPos);
    void takeDraggedEntries(DropOperation operation);
    void pasteDropped(DropOperation operation, const QString& target);
    void dropOnList(int row, const QPoint& globalPos);
    void dropOnTree(QTreeWidgetItem* item, const QPoint& globalPos);

    // A pen held still on the list or the tree, being timed.
    struct HoldState {
        bool pending = false;
        bool inList = true;
        QPoint point;   // where the pen went down, in the viewport
        QPoint current; // where it is now
    };
    void HoldStart(bool inList, const QPoint& point);
    void HoldCancel();
    void HoldTimer();
    bool clipboardHasText() const;
    void saveAll();

    Registry& m_registry;
    AppSettings m_settings;
    std::optional<QString> m_startPath;
    BandBar* m_bands = nullptr;
    StatusBar* m_statusBar = nullptr;
    FolderView m_folderView;
    FileClipboard m_clipboard;
    SendCommands m_sending;
    FavoritesMenu m_favorites;
    FolderTree* m_tree = nullptr;
    PaneArea* m_panes = nullptr;
    ContextMenus* m_popups = nullptr;
    DragState m_drag;
    HoldState m_hold;
    QTimer m_holdTimer;
    MountWatcher* m_mounts = nullptr;
    QTimer m_refreshTimer;
    bool m_pendingDeviceChange = false;
    bool m_ctrlKeyMode = false;
    bool m_shiftKeyMode = false;
    QPointer<QWidget> m_lastFocus;
    bool m_saved = false;
};
