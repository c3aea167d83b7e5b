#pragma once

#include "options/optionspage.h"

#include <QString>

#include <initializer_list>

// A page of nothing but check boxes, one per setting, top to bottom.
class ChecksPage : public OptionsPage {
    Q_OBJECT
public:
    struct Check {
        QString objectName;
        QString text;
        std::int32_t& setting;
    };
    ChecksPage(std::initializer_list<Check> checks, QWidget* parent = nullptr);

    void apply() override { m_checks.apply(); }

protected:
    void load() override { m_checks.load(); }

private:
    SettingChecks m_checks;
};
