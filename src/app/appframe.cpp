/*
 * Builds and runs the main window. The constructor ties the folder view to the clipboard, sending
 * and favorites helpers and sets up two timers. createPanes must follow it: it makes the band bar,
 * status bar, list, tree and mount watcher and lists the first folder. Several handlers check
 * m_bands or m_panes, which stay null until createPanes has run. Refresh requests are gathered by
 * a single-shot timer into one relisting, and saveAll writes the settings once, when the window
 * closes.
 */
#include "app/appframe.h"

#include "app/handover.h"
#include "app/panearea.h"
#include "app/statusbar.h"
#include "bands/addressbar.h"
#include "bands/bandbar.h"
#include "bands/contextmenus.h"
#include "platform/devicefs.h"
#include "platform/devicepath.h"
#include "platform/mountwatcher.h"
#include "tree/foldertree.h"
#include "view/folderlistwindow.h"
#include "view/rootdisplayname.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QScreen>

namespace {
// Each refresh request restarts the timer, so a burst of requests within this time ends in one
// refresh after the last.
constexpr int refreshDelayMs = 2000;
}

AppFrame::AppFrame(Registry& registry, const AppSettings& settings,
                   std::optional<QString> startPath)
    : m_registry(registry), m_settings(settings), m_startPath(std::move(startPath)),
      m_folderView(registry), m_clipboard(m_folderView, this, m_settings.WindowsFolder,
                                          [this](bool enabled) {
                                              // The clipboard may report before createPanes has
                                              // made the bands; the paste state is then left
                                              // alone.
                                              if (m_bands)
                                                  m_bands->states().SetPasteEnabled(enabled, true);
                                          }),
      m_sending(m_folderView, registry, m_settings, this),
      m_favorites(m_folderView, m_clipboard, m_settings) {
    setWindowTitle(QStringLiteral("Tolvane+"));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("system-file-manager")));
    resize(800, 560);
    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(refreshDelayMs);
    connect(&m_refreshTimer, &QTimer::timeout, this, &AppFrame::delayedRefresh);
    m_holdTimer.setSingleShot(true);
    connect(&m_holdTimer, &QTimer::timeout, this, &AppFrame::HoldTimer);
}

AppFrame::~AppFrame() {
    // The children outlive this part of the window while it is torn down (a
    // field losing the focus still signals): none of them may reach it now.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
    // The folder view and its selection are members, not children, so the loop above does not
    // reach them.
    m_folderView.disconnect(this);
    m_folderView.selection().disconnect(this);
}

void AppFrame::createPanes() {
    m_bands = new BandBar(m_registry, this);
    m_bands->Create();
    setMenuWidget(m_bands);
    m_bands->states().SetStatusBarCheck(m_settings.ShowStatusWnd);
    m_bands->states().SetFolderTreeCheck(m_settings.ShowFolder);
    m_bands->states().SetDragDropModeCheck(m_settings.DragDrop);
    m_bands->states().SetModifierChecks(false, false);
    connectBands();

    m_statusBar = new StatusBar(this);
    setStatusBar(m_statusBar);
    m_folderView.setStatusDisplay(m_statusBar);
    m_folderView.setAddressBarShown(m_bands->addressVisible());

    // Order matters here. The view's settings and archivers come before the first folder is
    // chosen, the list window exists before that choice, and the tree below is given the chosen
    // path.
    m_folderView.loadSettings();
    // The archiver libraries are looked for once, before anything is listed.
    m_folderView.setArchivers(ArchiverLibs::find());
    m_bands->states().setArchivers(m_folderView.archivers().lha, m_folderView.archivers().zip);
    m_bands->states().setArchiveFormat(m_folderView.settings().view.ArchiveFormat);
    m_folderView.setSystemFolders(m_settings);
    m_panes = new PaneArea(m_settings, this);
    FolderListWindow* list = m_folderView.createWindow(m_panes);
    m_folderView.chooseFirstFolder(m_startPath);
    m_folderView.setViewStyle(0);
    m_popups = new ContextMenus(this);
    connect(m_popups, &ContextMenus::commandTriggered, this, &AppFrame::routeCommand);
    buildAppMenu();
    // The Go menu's lists built from the folder view's user paths and the favorites folder.
    m_bands->InsertUserPaths(m_folderView.settings().userPaths);
    m_favorites.setMenu(m_bands->favoritesMenu(), m_bands->actions());
    m_favorites.BuildFavorites();
    connectList();

    m_tree = new FolderTree(m_registry, m_folderView.specialFolderNames(),
                            m_folderView.currentPath(), m_panes);
    connectTree();
    m_panes->setPanes(m_tree, list);
    setCentralWidget(m_panes);
    connect(m_panes, &PaneArea::splitterReleased, list, &FolderListWindow::arrange);

    applyFont();
    show();
    if (m_settings.OverLapped)
        showMaximized();
    m_statusBar->setVisible(m_settings.ShowStatusWnd != 0);
    relayout();
    list->currentView()->setFocus();
    const ViewSettings& view = m_folderView.settings().view;
    m_bands->states().SetSortChecks(view.SortKey, view.SortAscending != 0);
    m_folderView.list(m_folderView.currentPath(), 1);
    m_lastFocus = list->currentView();

    // The mount watcher comes last, so nothing it sees can start a refresh before the first
    // listing. Its changes are marked as device changes.
    m_mounts = new MountWatcher(this);
    connect(m_mounts, &MountWatcher::changed, this, [this] { requestRefresh(true); });
}

void AppFrame::connectBands() {
    connect(m_bands, &BandBar::commandTriggered, this, &AppFrame::routeCommand);
    connect(m_bands, &BandBar::heightChanged, this, &AppFrame::relayout);
    AddressBar* address = m_bands->addressCombo();
    // The folder view reads the typed text through this callback only when it needs it.
    m_folderView.setAddressTextSource([address] { return address->typedText(); });
    connect(&m_folderView, &FolderView::pathShown, address, [this, address](const QString& path) {
        address->SetAddressText(path, RootDisplayName(m_registry));
    });
    connect(address, &AddressBar::enterPressed, this,
            [this](const QString& text) { m_folderView.goToPath(text); });
    // Picking an address from the list moves focus to the file list before navigating, while Enter
    // above leaves focus in the field.
    connect(address, &AddressBar::addressSelected, this, [this](const QString& text) {
        setFocusTo(FocusPane::List);
        m_folderView.goToPath(text);
    });
    connect(address, &AddressBar::editFocusIn, this,
            [this] { m_bands->states().UpdateForAddressFocus(clipboardHasText()); });
    // Text copied with the field's own keys, or by another program, can be pasted at once.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        // Paste follows clipboard text only while the address field or a label edit has the focus;
        // any other change is ignored here.
        if (focusPane() == FocusPane::Address || m_folderView.window()->editingLabel())
            m_bands->states().UpdatePasteFromText(clipboardHasText());
    });
    connect(address, &AddressBar::editFocusOut, this,
            [this] { m_bands->states().UpdatePasteFromFiles(m_clipboard.count() > 0); });

    // The lambdas below hold a reference into the band bar, a child of this window.
    CommandStates& states = m_bands->states();
    connect(&m_folderView, &FolderView::navigationChanged, this,
            [&states](bool up, bool back, bool forward) {
                states.SetUpEnabled(up);
                states.SetBackEnabled(back);
                states.SetForwardEnabled(forward);
            });
    connect(&m_folderView, &FolderView::sortChanged, this,
            [&states](int key, bool ascending) { states.SetSortChecks(key, ascending); });
    connect(&m_folderView, &FolderView::viewStyleChanged, this, [&states](int style, int extended) {
        states.SetViewStyleChecks(style, extended != 0);
    });
}

void AppFrame::buildAppMenu() {
    QStringList labels;
    // The same labels go to the band bar, the context menus and the command states' count, so all
    // three stay in step.
    for (const PreferredApp& app : m_sending.BuildAppMenu())
        labels.append(app.label);
    m_bands->setPreferredApps(labels);
    m_popups->setPreferredApps(labels);
    m_bands->states().setPreferredAppCount(int(labels.size()));
}

bool AppFrame::clipboardHasText() const {
    // No clipboard data counts as no text.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data && data->hasText();
}

void AppFrame::relayout() {
    if (m_panes)
        m_panes->relayout();
}

void AppFrame::toggleStatusBar() {
    m_settings.ShowStatusWnd = !m_settings.ShowStatusWnd;
    m_statusBar->setVisible(m_settings.ShowStatusWnd != 0);
    m_bands->states().SetStatusBarCheck(m_settings.ShowStatusWnd);
    relayout();
}

void AppFrame::toggleTree() {
    m_settings.ShowFolder = !m_settings.ShowFolder;
    if (!m_settings.ShowFolder) {
        m_tree->hide();
        setFocusTo(FocusPane::List);
    } else {
        m_tree->show();
    }
    m_bands->states().SetFolderTreeCheck(m_settings.ShowFolder);
    relayout();
}

void AppFrame::applyFont() {
    QFont font = QApplication::font();
    if (m_settings.FontChange) {
        // Without a screen 96 dpi is assumed. The size in points is clamped to the allowed range
        // and turned into pixels, never below 1; for example, 9 points at 96 dpi gives 96 * 9 / 72
        // = 12 px.
        const int dpi = screen() ? int(screen()->logicalDotsPerInchY()) : 96;
        font = QFont(m_settings.FontName);
        const int points = std::clamp(m_settings.FontSize, minFontSize, maxFontSize);
        font.setPixelSize(std::max(1, dpi * points / 72));
    }
    // Every view of the list window and the tree get the same font, the application's default when
    // FontChange is off.
    for (QAbstractItemView* view : m_folderView.window()->views())
        view->setFont(font);
    m_tree->setFont(font);
    update();
}

void AppFrame::requestRefresh(bool deviceChange) {
    // A device change stays pending across later plain requests until delayedRefresh clears it.
    m_refreshTimer.start();
    if (deviceChange)
        m_pendingDeviceChange = true;
}

void AppFrame::delayedRefresh() {
    // Stopping the timer also covers a direct call while a request is waiting.
    m_refreshTimer.stop();
    m_tree->SyncToPath(QString(), true, false);
    const auto exists = [](const QString& path) {
        return DeviceFs::attributes(path) != INVALID_FILE_ATTRIBUTES;
    };
    QString path = m_folderView.currentPath();
    // After a device change, a current folder that still exists is relisted only when it is the
    // root, shown either as empty or as the root's display name in any case.
    if (m_pendingDeviceChange && exists(path)) {
        // A card came or went elsewhere: only the root's listing shows it.
        if (path.isEmpty() || path.compare(RootDisplayName(m_registry), Qt::CaseInsensitive) == 0)
            m_folderView.list(QString(), 1);
    } else {
        // Otherwise, or when the folder is gone, parents are tried through DevicePath::parentOf
        // until one exists or no backslash is left, and that path is listed.
        while (!exists(path) && path.contains(QLatin1Char('\\')))
            path = DevicePath::parentOf(path);
        m_folderView.list(path, 1);
    }
    m_pendingDeviceChange = false;
}

std::uint32_t AppFrame::handleInstanceMessage(const InstanceMessage& message) {
    switch (message.id) {
    case InstanceMessage::BringToFront:
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
        break;
    case InstanceMessage::RefreshRequest:
        requestRefresh(false);
        break;
    default:
        // Only an existing folder is taken. A hand-over never shows a message:
        // anything else, a folder gone by the time it is listed included, is
        // ignored, so the folder goes straight to the listing.
        if (const auto path = HandOver::folderOf(message)) {
            // Attributes are read just before listing; a path that is missing or not a directory
            // is dropped.
            const std::uint32_t attributes = DeviceFs::attributes(*path);
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
                m_folderView.list(*path, 1);
        }
        break;
    }
    // Every message is answered with 0.
    return 0;
}

void AppFrame::changeEvent(QEvent* event) {
    // Deactivated: remember the focus; activated again: give it back.
    if (event->type() == QEvent::ActivationChange) {
        if (!isActiveWindow()) {
            // Another program: a drag ends without a drop.
            DragCancel();
            // The widget focused at deactivation is kept and gets the focus back on the next
            // activation; a null one is skipped.
            m_lastFocus = QApplication::focusWidget();
        } else if (m_lastFocus) {
            m_lastFocus->setFocus();
        }
    }
    QMainWindow::changeEvent(event);
}

void AppFrame::saveAll() {
    // Settings are written only here: the application's values first.
    if (m_saved || !m_bands)
        return;
    // Marked as saved before anything is written, so a second close or call does nothing. The
    // refresh timer is stopped so that no relisting runs while the window goes away.
    m_saved = true;
    m_refreshTimer.stop();
    saveAppSettings(m_registry, m_settings);
    // The band bar is destroyed after the application's settings are written and before the folder
    // view saves its own.
    m_bands->Destroy();
    m_folderView.saveSettings();
}

void AppFrame::closeEvent(QCloseEvent* event) {
    saveAll();
    // The close is always accepted once the settings are saved.
    event->accept();
}
