#pragma once

#include <QString>

// Gives the shortcut at `path` a new target without ever losing it: the new
// shortcut is written beside the old one under a hidden name, gets the old
// one's attributes, and only then takes its name. False, with the old
// shortcut as it was and nothing left beside it, when any step fails.
bool RetargetShortcut(const QString& path, const QString& target);
