#pragma once

#include "options/optionspage.h"

class QLineEdit;
struct AppSettings;

// How files are handed to other programs, and how the window starts.
class ShellPage : public OptionsPage {
    Q_OBJECT
public:
    explicit ShellPage(AppSettings& app, QWidget* parent = nullptr);

    void apply() override;

protected:
    void load() override;

private:
    AppSettings& m_app;
    QLineEdit* m_sendAppPath;
    SettingChecks m_checks;
};
