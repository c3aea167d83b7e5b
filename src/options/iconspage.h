#pragma once

#include "options/optionspage.h"

class QPushButton;
struct IconSettings;

// The icon choices, and the request to drop every shell icon kept so far.
class IconsPage : public OptionsPage {
    Q_OBJECT
public:
    IconsPage(IconSettings& icons, bool& rebuildIcons, QWidget* parent = nullptr);

    void apply() override { m_checks.apply(); }

protected:
    void load() override { m_checks.load(); }

private:
    SettingChecks m_checks;
    QPushButton* m_rebuild;
};
