#pragma once

#include "options/optionspage.h"

#include <functional>

class QLineEdit;
struct AppSettings;

// The system folders. An edit left empty keeps its folder; nothing is checked
// for existence.
class SystemPathPage : public OptionsPage {
    Q_OBJECT
public:
    SystemPathPage(AppSettings& app, std::function<void()> rebuildFavorites,
                   QWidget* parent = nullptr);

    void apply() override;

protected:
    void load() override;

private:
    AppSettings& m_app;
    std::function<void()> m_rebuildFavorites;
    QLineEdit* m_desktop;
    QLineEdit* m_startMenu;
    QLineEdit* m_favorites;
    QLineEdit* m_network;
};
