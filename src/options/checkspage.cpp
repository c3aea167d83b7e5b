/*
 * Builds one check box per Check, binding each to its setting through m_checks in list order. A
 * closing stretch keeps the boxes at the top.
 */
#include "options/checkspage.h"

#include <QCheckBox>
#include <QVBoxLayout>

ChecksPage::ChecksPage(std::initializer_list<Check> checks, QWidget* parent) : OptionsPage(parent) {
    auto* layout = new QVBoxLayout(this);
    for (const Check& check : checks)
        layout->addWidget(m_checks.add(check.objectName, check.text, check.setting, this));
    layout->addStretch();
}
