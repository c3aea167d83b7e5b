/*
 * A settings page for the preferred applications' folder and two check boxes. load copies the
 * AppSettings fields into the widgets, and apply writes them back: the path edit directly, and the
 * boxes through m_checks, which is handed each box together with its settings field when the box
 * is added.
 */
#include "options/shellpage.h"

#include "common/appsettings.h"
#include "options/pathedit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

ShellPage::ShellPage(AppSettings& app, QWidget* parent)
    : OptionsPage(parent), m_app(app),
      m_sendAppPath(pathEdit(QStringLiteral("SendAppPath"), this)) {
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Folder of preferred applications:"), this);
    label->setBuddy(m_sendAppPath);
    layout->addWidget(label);
    layout->addWidget(m_sendAppPath);
    layout->addWidget(
        m_checks.add(QStringLiteral("CheckQAdd"),
                     QStringLiteral("Parameter syntax: enclose the file path in double "
                                    "quotation marks when starting the application"),
                     app.CheckQAdd, this));
    layout->addWidget(m_checks.add(QStringLiteral("OverLapped"),
                                   QStringLiteral("Use Overlapped Window (requires new start)"),
                                   app.OverLapped, this));
    layout->addStretch();
}

void ShellPage::load() {
    m_sendAppPath->setText(m_app.SendAppPath);
    m_checks.load();
}

void ShellPage::apply() {
    // Stored as typed, even when empty, unlike the edits of the system folder page.
    m_app.SendAppPath = m_sendAppPath->text();
    m_checks.apply();
}
