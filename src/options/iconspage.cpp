/*
 * Icons page: three check boxes bound to IconSettings through m_checks, and a button that sets the
 * caller's rebuildIcons flag and then disables itself.
 */
#include "options/iconspage.h"

#include "common/viewsettings.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

IconsPage::IconsPage(IconSettings& icons, bool& rebuildIcons, QWidget* parent)
    : OptionsPage(parent),
      m_rebuild(new QPushButton(QStringLiteral("&Rebuild Icons cache"), this)) {
    m_rebuild->setObjectName(QStringLiteral("RebuildIcons"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        m_checks.add(QStringLiteral("GenericIcons"),
                     QStringLiteral("Show generic icons\n(to increase display speed)"),
                     icons.GenericIcons, this));
    layout->addWidget(m_checks.add(QStringLiteral("RomIcons"),
                                   QStringLiteral("Use Tolvane+ icons for ROM files"),
                                   icons.RomIcons, this));
    layout->addWidget(m_checks.add(QStringLiteral("ArchiveIcons"),
                                   QStringLiteral("Use Tolvane+ icons for ZIP/LHA archives"),
                                   icons.ArchiveIcons, this));
    // Left-aligned, so the button keeps its own width instead of spanning the page.
    layout->addWidget(m_rebuild, 0, Qt::AlignLeft);
    layout->addStretch();
    // One request per opening; it holds whichever button closes the sheet.
    connect(m_rebuild, &QPushButton::clicked, this, [this, &rebuildIcons] {
        // The flag is captured by reference and belongs to the caller, which must keep it alive
        // while the page exists. Nothing here resets it.
        rebuildIcons = true;
        m_rebuild->setEnabled(false);
    });
}
