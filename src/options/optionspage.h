#pragma once

#include <QWidget>

#include <cstdint>
#include <vector>

class QCheckBox;

// One page of the options sheet: it reads its settings into its controls the
// first time it is shown, and only a page that was shown stores them back.
class OptionsPage : public QWidget {
    Q_OBJECT
public:
    explicit OptionsPage(QWidget* parent = nullptr) : QWidget(parent) {}

    bool loaded() const { return m_loaded; }
    // Stores the controls into the settings; called on OK for a loaded page.
    virtual void apply() = 0;

protected:
    virtual void load() = 0;
    void showEvent(QShowEvent* event) override;

private:
    bool m_loaded = false;
};

// Check boxes that stand for 32-bit settings: on when the setting is not
// zero; storing one writes 1 or 0.
class SettingChecks {
public:
    QCheckBox* add(const QString& objectName, const QString& text, std::int32_t& setting,
                   QWidget* parent);
    void load() const;
    void apply() const;
    void setEnabled(bool enabled) const;

private:
    struct Binding {
        QCheckBox* box;
        std::int32_t* setting;
    };
    std::vector<Binding> m_bindings;
};
