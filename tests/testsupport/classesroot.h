#pragma once

// Reading and writing the default values of HKEY_CLASSES_ROOT keys, as the
// association tests set up and check them.

#include "platform/registry.h"

#include <QString>

inline void writeDefault(Registry& registry, const QString& key, const QString& value) {
    registry.writeString(*registry.createKey(RegRoot::ClassesRoot, key), QString(), value);
}

// The key's default value, "<none>" when it has none, "<no key>" without the key.
inline QString defaultOf(Registry& registry, const QString& key) {
    const auto opened = registry.openKey(RegRoot::ClassesRoot, key);
    return opened ? registry.readString(*opened, QString(), 260).value_or("<none>") : "<no key>";
}
