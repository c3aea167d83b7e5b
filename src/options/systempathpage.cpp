/*
 * A page of four system folder paths. load fills each edit from AppSettings, and apply writes back
 * each edit that is not empty. A new Start Menu path also sets StartMenuName from the path's last
 * component. A Favorites path that differs from the stored one calls the rebuild callback given at
 * construction.
 */
#include "options/systempathpage.h"

#include "common/appsettings.h"
#include "options/pathedit.h"
#include "platform/devicepath.h"

#include <QFormLayout>
#include <QLineEdit>

SystemPathPage::SystemPathPage(AppSettings& app, std::function<void()> rebuildFavorites,
                               QWidget* parent)
    : OptionsPage(parent), m_app(app), m_rebuildFavorites(std::move(rebuildFavorites)),
      m_desktop(pathEdit(QStringLiteral("DesktopPath"), this)),
      m_startMenu(pathEdit(QStringLiteral("StartMenuPath"), this)),
      m_favorites(pathEdit(QStringLiteral("FavoritesPath"), this)),
      m_network(pathEdit(QStringLiteral("NetworkPath"), this)) {
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Desktop:"), m_desktop);
    layout->addRow(QStringLiteral("Start Menu:"), m_startMenu);
    layout->addRow(QStringLiteral("Favorites:"), m_favorites);
    layout->addRow(QStringLiteral("Network:"), m_network);
}

void SystemPathPage::load() {
    m_desktop->setText(m_app.DesktopPath);
    m_startMenu->setText(m_app.StartMenuPath);
    m_favorites->setText(m_app.FavoritesPath);
    m_network->setText(m_app.NetworkPath);
}

void SystemPathPage::apply() {
    if (!m_desktop->text().isEmpty())
        m_app.DesktopPath = m_desktop->text();
    if (!m_startMenu->text().isEmpty()) {
        m_app.StartMenuPath = m_startMenu->text();
        // The name follows the path, so both change together.
        m_app.StartMenuName = DevicePath::lastComponent(m_app.StartMenuPath);
    }
    if (!m_network->text().isEmpty())
        m_app.NetworkPath = m_network->text();
    // The favorites menus are read again only for another folder.
    const QString favorites = m_favorites->text();
    // This comparison has to come before the assignment below. After the assignment the two paths
    // would always match, and the favorites would never be rebuilt.
    if (!favorites.isEmpty() && favorites != m_app.FavoritesPath) {
        m_app.FavoritesPath = favorites;
        m_rebuildFavorites();
    }
}
