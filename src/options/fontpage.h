#pragma once

#include "options/optionspage.h"

#include <functional>

class QCheckBox;
class QComboBox;
struct AppSettings;

// The pane font: the system font, or a family of the display at a size from
// a fixed list.
class FontPage : public OptionsPage {
    Q_OBJECT
public:
    FontPage(AppSettings& app, std::function<void()> applyFont, QWidget* parent = nullptr);

    void apply() override;

    static const QString systemFontName;

protected:
    void load() override;

private:
    void enableLists(bool enabled);

    AppSettings& m_app;
    std::function<void()> m_applyFont;
    QCheckBox* m_change;
    QComboBox* m_names;
    QComboBox* m_sizes;
};
