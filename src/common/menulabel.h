#pragma once

#include <QString>

// A name as a menu item's text: menus take "&" as the mark of a mnemonic,
// and a name shows as it is.
inline QString menuLabel(const QString& name) {
    return QString(name).replace(QLatin1Char('&'), QLatin1String("&&"));
}
