/*
 * Keeps the address bar's recent list in memory as a QStringList and moves it to and from numbered
 * string values under the Recent key, which sits below the settings key.
 */
#include "bands/recentlist.h"

#include "common/appsettings.h"
#include "platform/registry.h"

namespace RecentList {

namespace {
const QString recentKey = SettingsKeys::settings + QStringLiteral("\\Recent");
QString valueName(int number) {
    return QStringLiteral("Recent%1").arg(number);
}
} // namespace

QStringList withAddress(QStringList list, const QString& text) {
    // Only the first entry that is equal without regard to case is dropped. For example, [\Temp,
    // \Doc] with \temp gives [\temp, \Doc].
    for (qsizetype index = 0; index < list.size(); ++index) {
        if (list[index].compare(text, Qt::CaseInsensitive) == 0) {
            list.removeAt(index);
            break;
        }
    }
    list.prepend(text);
    return list;
}

QStringList load(Registry& registry) {
    QStringList list;
    const auto key = registry.createKey(RegRoot::CurrentUser, recentKey);
    if (!key)
        return list;
    // Values are read from Recent5 down to Recent1 and prepended, so Recent1 ends up first;
    // missing or empty values leave no gap.
    for (int number = storedEntries; number >= 1; --number) {
        const auto text = registry.readString(*key, valueName(number), pathChars);
        if (text && !text->isEmpty())
            list.prepend(*text);
    }
    return list;
}

void save(Registry& registry, const QStringList& list) {
    const auto key = registry.createKey(RegRoot::CurrentUser, recentKey);
    if (!key)
        return;
    registry.transaction([&] {
        // Only the first five entries are written, and higher-numbered values are not written when
        // the list is shorter.
        for (int index = 0; index < storedEntries && index < list.size(); ++index)
            registry.writeString(*key, valueName(index + 1), list[index]);
        return true;
    });
}

} // namespace RecentList
