#pragma once

#include <QStringList>

class Registry;

// The address bar's recent list: most recent first; five entries are kept
// between runs as "Recent1" (the most recent) to "Recent5".
namespace RecentList {

constexpr int storedEntries = 5;

// `list` with `text` on top and no other entry equal to it without regard to case.
QStringList withAddress(QStringList list, const QString& text);
QStringList load(Registry& registry);
void save(Registry& registry, const QStringList& list);

} // namespace RecentList
