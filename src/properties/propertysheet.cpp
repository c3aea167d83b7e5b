/*
 * Builds the modal property dialog for a context. The caption and the tabs depend on the sheet
 * kind, and OK or Cancel close the dialog through accept and reject. Every page is given the same
 * context, so every edit lands in one place for the caller to apply.
 */
#include "properties/propertysheet.h"

#include "platform/dialogplacement.h"
#include "properties/contentspage.h"
#include "properties/generalpage.h"
#include "properties/shortcutpage.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

PropertySheet::PropertySheet(PropsContext& context, SheetKind kind, bool hideExtensions,
                             QWidget* mainWindow)
    : QDialog(mainWindow) {
    auto* pages = new QTabWidget(this);
    const QString properties = QStringLiteral("Properties");
    if (kind == SheetKind::Several) {
        setWindowTitle(QStringLiteral("Files Properties"));
        // Several entries get only the contents page, so nothing on this sheet can be edited.
        pages->addTab(new ContentsPage(context, pages), properties);
    } else {
        setWindowTitle(QStringLiteral("Properties of %1").arg(context.entries.front().name));
        pages->addTab(new GeneralPage(context, hideExtensions, pages), properties);
        if (kind == SheetKind::Folder)
            pages->addTab(new ContentsPage(context, pages), QStringLiteral("Contents"));
        else if (kind == SheetKind::Shortcut)
            pages->addTab(new ShortcutPage(context, pages), QStringLiteral("Shortcut"));
    }

    // The first page's first field, not the tab bar, takes the keys.
    pages->currentWidget()->setFocus();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(buttons);
    setMinimumWidth(360);
    // The dialog is sized before it is centred, so the placement uses its final size.
    adjustSize();
    centreOnMainWindow(this, mainWindow);
}
