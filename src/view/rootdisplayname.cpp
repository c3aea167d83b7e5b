/*
 * Reads the root's display name from a registry class key on the first call and keeps it in a
 * function-local static. Later calls ignore the registry they are given.
 */
#include "view/rootdisplayname.h"

#include "platform/registry.h"

namespace {
constexpr int displayNameChars = 260;
}

const QString& RootDisplayName(Registry& registry) {
    static const QString name = [&registry] {
        const auto key = registry.openKey(RegRoot::ClassesRoot,
                                          QStringLiteral("{000214A0-0000-0000-C000-000000000046}"));
        if (key) {
            if (auto stored =
                    registry.readString(*key, QStringLiteral("DisplayName"), displayNameChars))
                return *stored;
        }
        // Used when the key or its value cannot be read.
        return QStringLiteral("My Handheld PC");
    }();
    return name;
}

const QString& RootDisplayName() {
    return RootDisplayName(Registry::global());
}
