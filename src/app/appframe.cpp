#include "app/appframe.h"

#include "app/handover.h"
#include "app/statusbar.h"
#include "platform/devicefs.h"
#include "view/folderlistwindow.h"

#include <QAbstractItemView>
#include <QCloseEvent>

AppFrame::AppFrame(Registry& registry, const AppSettings& settings,
                   std::optional<QString> startPath)
    : m_registry(registry), m_settings(settings), m_startPath(std::move(startPath)),
      m_folderView(registry)
{
    setWindowTitle(QStringLiteral("Tolvane+"));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("system-file-manager")));
    resize(800, 560);
}

AppFrame::~AppFrame() = default;

void AppFrame::createPanes()
{
    m_statusBar = new StatusBar(this);
    setStatusBar(m_statusBar);
    m_folderView.setStatusBar(m_statusBar);

    m_folderView.loadSettings();
    m_folderView.setSystemFolders(m_settings);
    setCentralWidget(m_folderView.createWindow(this));
    m_folderView.chooseFirstFolder(m_startPath);
    m_folderView.setViewStyle(0);

    if (m_settings.OverLapped) {
        show();
        showMaximized();
    } else {
        show();
    }
    m_statusBar->setVisible(m_settings.ShowStatusWnd != 0);
    m_folderView.window()->currentView()->setFocus();
    m_folderView.list(m_folderView.currentPath(), 1);
}

std::uint32_t AppFrame::handleInstanceMessage(const InstanceMessage& message)
{
    if (message.id == InstanceMessage::BringToFront) {
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
        return 0;
    }
    // Only an existing folder is taken; anything else is ignored.
    if (const auto path = HandOver::folderOf(message)) {
        const std::uint32_t attributes = DeviceFs::attributes(*path);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            m_folderView.goToPath(*path);
    }
    return 0;
}

void AppFrame::closeEvent(QCloseEvent* event)
{
    // Settings are written only here: the application's values first.
    if (!m_saved) {
        saveAppSettings(m_registry, m_settings);
        m_folderView.saveSettings();
        m_saved = true;
    }
    event->accept();
}
