/*
 * Loads option pages on their first show and binds check boxes to integer settings. Each binding
 * keeps the box and a pointer to its setting. load, apply and setEnabled walk the bindings in the
 * order they were added.
 */
#include "options/optionspage.h"

#include <QCheckBox>

void OptionsPage::showEvent(QShowEvent* event) {
    // Only the first show loads; later shows keep whatever the user has changed.
    if (!m_loaded) {
        m_loaded = true;
        load();
    }
    QWidget::showEvent(event);
}

QCheckBox* SettingChecks::add(const QString& objectName, const QString& text, std::int32_t& setting,
                              QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(objectName);
    m_bindings.push_back({box, &setting});
    return box;
}

void SettingChecks::load() const {
    for (const Binding& binding : m_bindings)
        binding.box->setChecked(*binding.setting != 0);
}

void SettingChecks::apply() const {
    for (const Binding& binding : m_bindings)
        *binding.setting = binding.box->isChecked() ? 1 : 0;
}

void SettingChecks::setEnabled(bool enabled) const {
    for (const Binding& binding : m_bindings)
        binding.box->setEnabled(enabled);
}
