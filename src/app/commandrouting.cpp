// How commands, keys and taps reach the panes: every command ends in
// routeCommand, which follows the command table by the window with the focus.

#include "app/aboutdialog.h"
#include "app/appframe.h"
#include "app/keymap.h"
#include "app/toolcommands.h"
#include "archive/archivecommands.h"
#include "bands/addressbar.h"
#include "bands/bandbar.h"
#include "common/commandids.h"
#include "fileops/deletecommand.h"
#include "fileops/newfolder.h"
#include "fileops/renameentry.h"
#include "fileops/selectioncommands.h"
#include "options/showoptions.h"
#include "platform/devicepath.h"
#include "search/filesearch.h"
#include "shell/chooseprogram.h"
#include "shell/openfile.h"
#include "shell/parameterdialog.h"
#include "shell/shellexecute.h"
#include "tree/foldertree.h"
#include "tree/userpathdialog.h"
#include "view/folderlistwindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Commands that mean nothing among the search results.
bool droppedInSearchResults(int command) {
    // routeCommand checks this before it looks at the focus, so while the search folder is current
    // these commands are dropped for every pane, the tree included.
    switch (command) {
    case CmdPasteShortcut:
    case CmdArchive:
    case CmdShortcut:
    case CmdNewFolder:
    case CmdGoUp:
    case CmdPaste:
        return true;
    default:
        return false;
    }
}

} // namespace

void AppFrame::connectList() {
    FolderListWindow* window = m_folderView.window();
    // Every view of the list window is filtered twice: keys and focus arrive on the view itself,
    // mouse presses and moves on its viewport, and eventFilter tells the two apart.
    for (QAbstractItemView* view : window->views()) {
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        // The point is in the viewport's coordinates, which is what both indexAt and ShowListMenu
        // take; the lambda keeps its own view so the test uses the view that asked.
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
            // A right tap on the background lets go of the selection, as a left one does.
            if (!view->indexAt(at).isValid())
                m_folderView.selection().clearSelection();
            ShowListMenu(at);
        });
    }
    connect(window, &FolderListWindow::tapped, this, &AppFrame::listTapped);
    connect(window, &FolderListWindow::doubleTapped, this, [this] { m_folderView.openSelected(); });
    // The last argument is a callback for OpenFile; it builds the archive context each time it
    // runs, so it uses the tree and view as they are then.
    connect(&m_folderView, &FolderView::fileOpenRequested, this, [this](const QString& path) {
        OpenFile(m_folderView, path, m_settings.WindowsFolder, [this, path] {
            ArchiveContext archive{m_folderView, m_tree, this};
            return ExtractOpenedArchive(archive, path);
        });
    });
    // Selection changes update the bands only while the list has the focus; when focus comes back
    // to a view, the FocusIn case of eventFilter brings them up to date.
    connect(&m_folderView.selection(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (focusPane() == FocusPane::List)
            updateForListSelection();
    });
    // While a name is edited, Paste pastes text into it.
    connect(window, &FolderListWindow::labelEditStarted, this, [this] {
        // A pen hold still being timed is cancelled when the name editor opens, and Paste is told
        // whether the clipboard holds text.
        HoldCancel();
        m_bands->states().UpdatePasteFromText(clipboardHasText());
    });
    // When editing ends, Paste goes back to following the file clipboard: enabled only if it holds
    // at least one entry.
    connect(window, &FolderListWindow::labelEditEnded, this,
            [this] { m_bands->states().UpdatePasteFromFiles(m_clipboard.count() > 0); });
    connect(window, &FolderListWindow::labelEdited, this, [this](int row, const QString& text) {
        RenameListEntry(m_folderView, m_tree, this, row, text);
    });
}

// m_tree must exist before this runs: it is dereferenced at once and handed to the clipboard, send
// and favorites helpers.
void AppFrame::connectTree() {
    m_tree->installEventFilter(this);
    m_tree->viewport()->installEventFilter(this);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& point) { ShowTreeMenu(point, true); });
    connect(m_tree, &FolderTree::labelEditStarted, this, [this] {
        HoldCancel();
        m_bands->states().UpdatePasteFromText(clipboardHasText());
    });
    connect(m_tree, &FolderTree::labelEditEnded, this,
            [this] { m_bands->states().UpdatePasteFromFiles(m_clipboard.count() > 0); });
    connect(m_tree, &FolderTree::labelEdited, this,
            [this](const QString& path, const QString& text) {
                RenameTreeFolder(m_folderView, *m_tree, this, path, text);
            });
    m_clipboard.setTree(m_tree);
    m_sending.setTree(m_tree);
    connect(&m_folderView, &FolderView::treeSyncRequested, m_tree,
            [this](const QString& path, bool refresh) { m_tree->SyncToPath(path, refresh, true); });
    // The three slots on refreshRequested run in the order they are connected: the tree is rebuilt
    // first, then the Send To menus, then the favorites.
    connect(&m_folderView, &FolderView::refreshRequested, m_tree, &FolderTree::Rebuild);
    connect(&m_folderView, &FolderView::refreshRequested, this, &AppFrame::buildAppMenu);
    m_favorites.setTree(m_tree);
    connect(&m_folderView, &FolderView::refreshRequested, this,
            [this] { m_favorites.BuildFavorites(); });
    connect(m_tree, &FolderTree::navigateRequested, this,
            [this](const QString& path) { m_folderView.list(path, 0); });
    connect(m_tree, &FolderTree::backRequested, &m_folderView, &FolderView::goBack);
    connect(m_tree, &FolderTree::forwardRequested, &m_folderView, &FolderView::goForward);
}

FocusPane AppFrame::focusPane() const {
    // The window's own focus child: still known while another window is active.
    QWidget* focus = focusWidget();
    if (!focus)
        return FocusPane::Other;
    for (QAbstractItemView* view : m_folderView.window()->views()) {
        if (focus == view)
            return FocusPane::List;
    }
    if (focus == m_tree)
        return FocusPane::Tree;
    if (m_bands->addressCombo()->isAncestorOf(focus) || focus == m_bands->addressCombo())
        return FocusPane::Address;
    return FocusPane::Other;
}

// The list's focus goes to whichever of its views is current; Other leaves the focus where it is.
void AppFrame::setFocusTo(FocusPane pane) {
    switch (pane) {
    case FocusPane::List:
        m_folderView.window()->currentView()->setFocus(Qt::TabFocusReason);
        break;
    case FocusPane::Tree:
        m_tree->setFocus(Qt::TabFocusReason);
        break;
    case FocusPane::Address:
        m_bands->addressCombo()->setFocus(Qt::TabFocusReason);
        break;
    case FocusPane::Other:
        break;
    }
}

void AppFrame::moveFocus(bool forward) {
    // The cycle is told whether the tree is shown and whether the address bar is visible, so it
    // can leave hidden panes out.
    setFocusTo(
        nextFocus(focusPane(), forward, m_settings.ShowFolder != 0, m_bands->addressVisible()));
}

// Tab and Shift+Tab are turned into commands, and returning true means Qt's own tab chain is never
// followed.
bool AppFrame::focusNextPrevChild(bool next) {
    routeCommand(next ? CmdFocusNext : CmdFocusPrevious);
    return true;
}

// Example: with Ctrl mode on, the Shift command finds shift off, so Ctrl is cleared and Shift
// turned on; switching a mode off leaves the other one untouched.
void AppFrame::toggleModifierMode(bool ctrl) {
    // At most one sticky modifier: switching one on lets go of the other.
    bool& mode = ctrl ? m_ctrlKeyMode : m_shiftKeyMode;
    bool& other = ctrl ? m_shiftKeyMode : m_ctrlKeyMode;
    if (!mode)
        other = false;
    mode = !mode;
    m_bands->states().SetModifierChecks(m_ctrlKeyMode, m_shiftKeyMode);
}

// The parent-folder link only sets parentSelected and is not counted, so selecting just that link
// gives a count of 0 and firstIsFile false.
void AppFrame::updateForListSelection() {
    CommandStates::ListSelection selection;
    int firstRow = -1;
    for (const QModelIndex& index : m_folderView.selection().selectedRows()) {
        const FileItem& item = m_folderView.model().item(index.row());
        if (item.kind == ParentLink) {
            selection.parentSelected = true;
            continue;
        }
        ++selection.count;
        // selectedRows is in no particular order, so the smallest row is kept: with rows 4 and 1
        // selected, row 1 decides firstIsFile.
        if (firstRow < 0 || index.row() < firstRow)
            firstRow = index.row();
    }
    selection.firstIsFile = firstRow >= 0 && m_folderView.model().item(firstRow).kind == File;
    m_bands->states().UpdateForListSelection(selection, m_folderView.currentPath());
}

void AppFrame::openWithParameters() {
    const int row = m_folderView.firstSelectedRow();
    // Only a file can be run with parameters; a selected folder or no selection does nothing.
    if (row < 0 || m_folderView.model().item(row).kind != File)
        return;
    const FileItem* entry = &m_folderView.model().item(row);
    ParameterDialog dialog(entry->name, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The entry's own folder: among the search results the list shows no real folder.
    ShellExecute::open(m_registry, DevicePath::join(entry->folder, entry->name),
                       dialog.parameters(), QString(), m_settings.WindowsFolder);
}

void AppFrame::renameSelected() {
    const int row = m_folderView.firstSelectedRow();
    if (row >= 0)
        m_folderView.window()->editLabel(row);
}

// An editable combo is reached through its line edit; a combo without one, or any other widget,
// leaves the command unhandled.
void AppFrame::routeClipboardCommand(int command) {
    // Outside the panes the focused field handles its own text.
    QWidget* focus = focusWidget();
    auto* combo = qobject_cast<QComboBox*>(focus);
    QLineEdit* field = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(focus);
    if (!field)
        return;
    if (command == CmdPaste) {
        field->paste();
        return;
    }
    if (command == CmdCut)
        field->cut();
    else
        field->copy();
    // The bands' paste state is set after a Cut or Copy into the text clipboard, but not after a
    // Paste.
    m_bands->states().SetPasteEnabled(true, false);
}

// The numbered ranges are handled before the search-results filter and before the focus is looked
// at, so they work from any pane.
void AppFrame::routeCommand(int command) {
    if (command >= CmdPreferredAppFirst && command <= CmdPreferredAppLast) {
        m_sending.RunPreferredApp(command - CmdPreferredAppFirst);
        return;
    }
    if (command >= CmdUserPathFirst && command <= CmdUserPathLast) {
        m_folderView.goToPlace(command);
        return;
    }
    // The favorites range follows the current count: with 3 favorites, CmdFavoriteFirst+2 opens
    // the third and CmdFavoriteFirst+3 falls through to the switch.
    if (command >= CmdFavoriteFirst && command < CmdFavoriteFirst + m_favorites.favCount()) {
        m_favorites.OpenFavorite(command - CmdFavoriteFirst);
        return;
    }
    if (m_folderView.currentPath() == FolderView::SearchFolder && droppedInSearchResults(command))
        return;

    const FocusPane focus = focusPane();
    // With the tree focused, runTreeCommand gets the first chance; only the commands it declines
    // come to the switch below, where the same focus is used.
    if (focus == FocusPane::Tree && runTreeCommand(command))
        return;
    switch (command) {
    case CmdGoTo:
        m_bands->ShowGoMenu();
        break;
    case CmdViewLarge:
    case CmdViewMedium:
    case CmdViewSmall:
    case CmdViewDetailed:
    case CmdViewDetailedLineSelect:
        m_folderView.setViewStyle(command);
        break;
    case CmdCycleViewStyle:
        m_folderView.cycleViewStyle();
        break;
    case CmdSortName:
    case CmdSortType:
    case CmdSortSize:
    case CmdSortDate:
    case CmdSortReverse:
        m_folderView.setSortCommand(command);
        break;
    case CmdDragDropMode:
        // The drag-and-drop setting is flipped, and the band's check mark is set from the new
        // value so the two stay the same.
        m_settings.DragDrop = !m_settings.DragDrop;
        m_bands->states().SetDragDropModeCheck(m_settings.DragDrop);
        break;
    case CmdCtrlKeyMode:
    case CmdShiftKeyMode:
        toggleModifierMode(command == CmdCtrlKeyMode);
        break;
    case CmdClearSelection:
        // The selection commands move the focus to the list first, so the FocusIn in eventFilter
        // and the later selectionChanged signals keep the bands up to date.
        setFocusTo(FocusPane::List);
        m_folderView.selection().clearSelection();
        break;
    case CmdSelectAll:
        setFocusTo(FocusPane::List);
        SelectAllRows(m_folderView);
        break;
    case CmdInvertSelection:
        setFocusTo(FocusPane::List);
        InvertSelection(m_folderView);
        break;
    case CmdExit:
        close();
        break;
    // The Tools menu's ways out of the file manager.
    case CmdAbout:
        showAbout(this);
        break;
    case CmdNetworkConnect:
        ToolCommands::NetworkConnect(m_registry, m_folderView, this);
        break;
    case CmdNetworkDisconnect:
        ToolCommands::NetworkDisconnect(m_folderView, this);
        break;
    case CmdIrReceive:
    case CmdPcLink:
    case CmdActiveSync:
        ToolCommands::StartSystemProgram(m_registry,
                                         command == CmdIrReceive ? ToolCommands::irReceiveProgram()
                                         : command == CmdPcLink  ? QStringLiteral("repllog.exe")
                                                                 : QStringLiteral("async.asy"),
                                         m_settings.WindowsFolder);
        break;
    case CmdGoBack:
        m_folderView.goBack();
        break;
    case CmdGoForward:
        m_folderView.goForward();
        break;
    case CmdGoRoot:
    case CmdGoDesktop:
    case CmdGoMyDocuments:
    case CmdGoStartMenu:
        m_folderView.goToPlace(command);
        break;
    case CmdRefresh:
        m_folderView.refresh();
        break;
    case CmdFavoritesAdd:
        // Adding a favorite needs the list or the tree; the flag tells AddFavorites which of the
        // two it came from.
        if (focus == FocusPane::List || focus == FocusPane::Tree)
            m_favorites.AddFavorites(focus == FocusPane::Tree);
        break;
    case CmdFavoritesOrganize:
        m_favorites.OrganizeFavorites();
        break;
    case CmdUserPathOrganize:
        OrganiseUserPaths(this, *m_bands, m_folderView);
        break;
    case CmdFocusNext:
    case CmdFocusPrevious:
        moveFocus(command == CmdFocusNext);
        break;
    case CmdAddressBar:
        m_bands->ToggleAddressBar();
        // The folder view is told the address bar's new visibility before the panes are laid out
        // again.
        m_folderView.setAddressBarShown(m_bands->addressVisible());
        relayout();
        break;
    case CmdToolBar:
        m_bands->ToggleToolbar();
        relayout();
        break;
    case CmdFolderTree:
        toggleTree();
        break;
    case CmdStatusBar:
        toggleStatusBar();
        break;
    case CmdGoUp:
        // Going up follows the focus: the list goes to its parent folder, the tree to its parent
        // item, and any other pane does nothing.
        if (focus == FocusPane::List)
            m_folderView.goUp();
        else if (focus == FocusPane::Tree)
            treeGoUp();
        break;
    case CmdOpen:
        if (focus == FocusPane::List)
            m_folderView.openSelected();
        break;
    case CmdParameters:
        if (focus == FocusPane::List)
            openWithParameters();
        break;
    case CmdCut:
        // In the list, Cut and Copy act on the selected files; with the tree focused they do
        // nothing here; elsewhere they act on the focused text field.
        if (focus == FocusPane::List)
            m_clipboard.CutSelection();
        else if (focus != FocusPane::Tree)
            routeClipboardCommand(command);
        break;
    case CmdCopy:
        if (focus == FocusPane::List)
            m_clipboard.CopySelection();
        else if (focus != FocusPane::Tree)
            routeClipboardCommand(command);
        break;
    case CmdPaste:
        // Paste from the list or the tree pastes files; anywhere else it pastes text into the
        // focused field.
        if (focus == FocusPane::List || focus == FocusPane::Tree)
            m_clipboard.PasteClipboard(true);
        else
            routeClipboardCommand(command);
        break;
    case CmdPasteShortcut:
        m_clipboard.PasteShortcuts(true);
        break;
    case CmdNewFolder:
        // The focus is moved to the list before the folder is made, whatever pane had it.
        setFocusTo(FocusPane::List);
        NewFolder(m_folderView, this);
        break;
    case CmdRename:
        if (focus == FocusPane::List)
            renameSelected();
        else if (focus == FocusPane::Tree)
            m_tree->BeginRename();
        break;
    case CmdShortcut:
        if (focus == FocusPane::List)
            m_sending.ShortcutHere();
        break;
    case CmdSendShortcutTo:
        if (focus == FocusPane::List)
            m_sending.SendShortcutTo();
        break;
    case CmdCopyTo:
        if (focus == FocusPane::List)
            m_sending.CopyTo();
        break;
    case CmdMoveTo:
        if (focus == FocusPane::List)
            m_sending.MoveTo();
        break;
    case CmdSendIr:
        if (focus == FocusPane::List)
            m_sending.SendViaIr();
        break;
    case CmdProperties:
        if (focus == FocusPane::List)
            showProperties();
        break;
    case CmdCopyName:
        if (focus == FocusPane::List)
            CopyEntryName(m_folderView);
        break;
    case CmdCopyPath:
        if (focus == FocusPane::List)
            CopyEntryPath(m_folderView);
        break;
    case CmdDelete:
        if (focus == FocusPane::List)
            DeleteSelection(m_folderView, m_tree, this, m_settings.WindowsFolder);
        break;
    case CmdFileSearch:
        FileSearch(m_folderView, this, m_settings.MyDocumentsName);
        break;
    case CmdArchive:
    case CmdExtract:
        if (focus == FocusPane::List) {
            ArchiveContext archive{m_folderView, m_tree, this};
            // The conditional picks which archive operation runs on the selection; both share one
            // context.
            command == CmdArchive ? CompressSelection(archive) : ExtractSelection(archive);
        }
        break;
    case CmdChooseProgram:
        if (focus == FocusPane::List)
            ChooseProgramForSelection(m_folderView, m_settings.WindowsFolder, this);
        break;
    case CmdOptions: {
        bool rebuildIcons = false;
        // Only a result of 1 refreshes the bands' selection state.
        if (ShowOptions(*this, rebuildIcons) == 1)
            updateForListSelection();
        break;
    }
    default:
        // Any identifier not listed here is ignored.
        break; // commands whose work comes with later parts of the program
    }
}

// Returning true consumes the key; returning false lets it reach the pane.
bool AppFrame::paneKeyPressed(FocusPane pane, QKeyEvent* event) {
    // Keys the name editor leaves alone are not commands.
    if ((pane == FocusPane::List && m_folderView.window()->editingLabel()) ||
        (pane == FocusPane::Tree && m_tree->isEditing()))
        return false;
    // The sticky Ctrl mode counts as a held Ctrl key, so a plain key can map to a Ctrl command.
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) || m_ctrlKeyMode;
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Alt+Enter goes through routeCommand, where Properties only works from the list; Enter is
        // consumed in both panes, but in the tree without Alt nothing happens.
        if (alt)
            routeCommand(CmdProperties);
        else if (pane == FocusPane::List)
            m_folderView.openSelected();
        return true;
    }
    const KeyAction action = keyToCommand(event->key(), ctrl, alt);
    switch (action.kind) {
    case KeyAction::Command:
        routeCommand(action.command);
        return true;
    case KeyAction::FocusAddress:
        // Asking for the address bar consumes the key even when the bar is hidden.
        if (m_bands->addressVisible())
            setFocusTo(FocusPane::Address);
        return true;
    case KeyAction::ContextMenu:
        showMenuFromKeyboard(pane);
        return true;
    case KeyAction::Nothing:
        return false;
    }
    return false;
}

bool AppFrame::listMousePressed(QObject* viewport, QMouseEvent* event) {
    // The sticky Ctrl and Shift modes make every tap a Ctrl or Shift tap.
    Qt::KeyboardModifiers modifiers = event->modifiers();
    if (m_ctrlKeyMode)
        modifiers |= Qt::ControlModifier;
    if (m_shiftKeyMode)
        modifiers |= Qt::ShiftModifier;
    // With neither sticky mode adding a modifier, the event goes on unchanged.
    if (modifiers == event->modifiers())
        return false;
    QMouseEvent held(event->type(), event->position(), event->scenePosition(),
                     event->globalPosition(), event->button(), event->buttons(), modifiers,
                     event->pointingDevice());
    // The copy is sent at once and passes through eventFilter again; its modifiers already include
    // the sticky ones, so this test returns false and nothing loops.
    QCoreApplication::sendEvent(viewport, &held);
    return true;
}

void AppFrame::listTapped() {
    const Qt::KeyboardModifiers held = QApplication::keyboardModifiers();
    const bool anyModifier = m_ctrlKeyMode || m_shiftKeyMode ||
                             (held & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier));
    // A single tap opens the entry only when that setting is on, exactly one row is selected and
    // no modifier, held or sticky, is in play.
    if (m_folderView.settings().view.SingleTap && !anyModifier &&
        m_folderView.selection().selectedRows().size() == 1)
        m_folderView.openSelected();
    // Alt with a tap stands for a right tap.
    if (held & Qt::AltModifier) {
        QAbstractItemView* list = m_folderView.window()->currentView();
        ShowListMenu(list->viewport()->mapFromGlobal(QCursor::pos()));
    }
}

bool AppFrame::eventFilter(QObject* watched, QEvent* event) {
    // Views and viewports are looked up on every event, so views the list window adds later are
    // still recognized.
    const auto isListView = [this](QObject* object) {
        const QList<QAbstractItemView*> views = m_folderView.window()->views();
        return std::find(views.begin(), views.end(), object) != views.end();
    };
    const auto isListViewport = [this](QObject* object) {
        for (QAbstractItemView* view : m_folderView.window()->views()) {
            if (view->viewport() == object)
                return true;
        }
        return false;
    };
    switch (event->type()) {
    case QEvent::KeyPress:
        // While dragging, Escape ends the drag and no key is a command.
        if (dragInProgress() && (isListView(watched) || watched == m_tree)) {
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                DragCancel();
            return true;
        }
        if (isListView(watched) && paneKeyPressed(FocusPane::List, static_cast<QKeyEvent*>(event)))
            return true;
        if (watched == m_tree && paneKeyPressed(FocusPane::Tree, static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::MouseMove:
        // Mouse moves only matter to drag tracking; presses and releases go to drag tracking first
        // and then to the sticky-modifier rewrite.
        if (dragMouseEvent(watched, static_cast<QMouseEvent*>(event)))
            return true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        if (dragMouseEvent(watched, static_cast<QMouseEvent*>(event)))
            return true;
        if (isListViewport(watched) && listMousePressed(watched, static_cast<QMouseEvent*>(event)))
            return true;
        break;
    case QEvent::FocusIn:
        // A pane gaining focus refreshes the bands for that pane, which catches selection changes
        // made while it was unfocused.
        if (isListView(watched))
            updateForListSelection();
        else if (watched == m_tree)
            m_bands->states().UpdateForTreeFocus();
        break;
    default:
        break;
    }
    // Events that were not consumed go on to the base class and then to the watched widget.
    return QMainWindow::eventFilter(watched, event);
}
