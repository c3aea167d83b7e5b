/*
 * Runs a property sheet to its end. The kind is picked from the context and the sheet is shown
 * modally. After OK on a single entry, ApplyProperties is called with a host that shows failures
 * as stop messages and refreshes the changed shortcut's icon in both icon views.
 */
#include "properties/showproperties.h"

#include "platform/messages.h"
#include "properties/applyproperties.h"
#include "properties/propertysheet.h"
#include "view/folderview.h"

bool ShowProperties(QWidget* mainWindow, FolderView& view, PropsContext& context) {
    const SheetKind kind = sheetKindOf(context);
    if (kind == SheetKind::None)
        return false;
    const bool hideExtensions = view.settings().view.HideExtensions != 0;
    PropertySheet sheet(context, kind, hideExtensions, mainWindow);
    if (sheet.exec() != QDialog::Accepted || kind == SheetKind::Several)
        return false;
    const ApplyHost host{[mainWindow](const QString& text) { showStopMessage(mainWindow, text); },
                         [&view](const QString& path) {
                             view.smallIcons().RefreshIcon(path);
                             view.largeIcons().RefreshIcon(path);
                         }};
    return ApplyProperties(context, hideExtensions, host);
}
