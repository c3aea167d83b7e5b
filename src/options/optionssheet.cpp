/*
 * Builds the options dialog: seven OptionsPage objects in m_pages, tabbed in the order of titles,
 * plus a File Types tab kept outside m_pages. The pages edit the settings in OptionsContext.
 * accept applies each page that was shown, in m_pages order, and then closes. Cancel applies no
 * page.
 */
#include "options/optionssheet.h"

#include "common/appsettings.h"
#include "common/viewsettings.h"
#include "options/checkspage.h"
#include "options/compressionpage.h"
#include "options/fontpage.h"
#include "options/iconspage.h"
#include "options/optionscontext.h"
#include "options/shellpage.h"
#include "options/systempathpage.h"
#include "platform/dialogplacement.h"
#include "shell/filetypespage.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

OptionsSheet::OptionsSheet(OptionsContext& context) : QDialog(context.mainWindow) {
    setWindowTitle(QStringLiteral("Options"));
    ViewSettings& view = context.view.view;
    AppSettings& app = context.app;
    // Each entry binds a box to a settings field by reference, so those settings must outlive the
    // sheet.
    auto* viewPage = new ChecksPage({
        {QStringLiteral("HideHidden"), QStringLiteral("Hidden Files"), view.HideHidden},
        {QStringLiteral("HideSystem"), QStringLiteral("System Files"), view.HideSystem},
        {QStringLiteral("HideRom"), QStringLiteral("ROM Files"), view.HideRom},
        {QStringLiteral("HideExtensions"), QStringLiteral("No extension"), view.HideExtensions},
        {QStringLiteral("RememberLastFolder"), QStringLiteral("Remember last folder"),
         view.RememberLastFolder},
        {QStringLiteral("NoShortcutMention"), QStringLiteral("No Shortcut mention"),
         view.NoShortcutMention},
    });
    // The last box on this page binds an AppSettings field, not a ViewSettings one.
    auto* controlsPage = new ChecksPage({
        {QStringLiteral("SingleTap"), QStringLiteral("Single Tap Activation"), view.SingleTap},
        {QStringLiteral("ShowUpLevel"), QStringLiteral("Show 'up level' Icons"), view.ShowUpLevel},
        {QStringLiteral("ContextMenu"),
         QStringLiteral("Always show a context menu for 'drag and drop'"), app.ContextMenu},
    });
    // The pages are made without a parent; addTab below reparents each one to the tab widget,
    // which then owns it.
    m_pages = {viewPage,
               new IconsPage(context.view.icons, context.rebuildIcons),
               new FontPage(app, context.applyFont),
               controlsPage,
               new ShellPage(app),
               new CompressionPage(context.view, context.archivers),
               new SystemPathPage(app, context.rebuildFavorites)};
    // titles[i] names m_pages[i], and the loop indexes titles by page. Both must keep the same
    // length and order.
    const QString titles[] = {QStringLiteral("View"),          QStringLiteral("Icons"),
                              QStringLiteral("Font"),          QStringLiteral("Controls"),
                              QStringLiteral("Shell options"), QStringLiteral("Compression"),
                              QStringLiteral("System Path")};

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("pages"));
    for (std::size_t page = 0; page < m_pages.size(); ++page)
        tabs->addTab(m_pages[page], titles[page]);
    // Its changes are written as they are made: nothing to store on OK.
    tabs->addTab(new FileTypesPage(context.registry, app.WindowsFolder, context.mainWindow),
                 QStringLiteral("File Types"));
    tabs->setCurrentIndex(0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    // Sized before centring, so the placement uses the final size.
    adjustSize();
    centreOnMainWindow(this, context.mainWindow);
}

void OptionsSheet::accept() {
    // A page never shown has empty controls and is skipped. An unshown Font page would otherwise
    // store an empty name and a size of 0.
    for (OptionsPage* page : m_pages) {
        if (page->loaded())
            page->apply();
    }
    // The dialog closes only after every loaded page has stored its settings.
    QDialog::accept();
}
