#include "platform/shellinfo.h"

#include "platform/devicepath.h"
#include "platform/filenames.h"
#include "platform/registry.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>

namespace ShellInfo {

namespace {

constexpr int classNameChars = 260;

std::optional<QString> registeredDescription(const QString& devicePath) {
    const QString extension = extensionOf(DevicePath::lastComponent(devicePath));
    if (extension.isEmpty())
        return std::nullopt;
    Registry& registry = Registry::global();
    const auto extensionKey = registry.openKey(RegRoot::ClassesRoot, extension);
    if (!extensionKey)
        return std::nullopt;
    const auto className = registry.readString(*extensionKey, QString(), classNameChars);
    if (!className || className->isEmpty())
        return std::nullopt;
    const auto classKey = registry.openKey(RegRoot::ClassesRoot, *className);
    if (!classKey)
        return std::nullopt;
    return registry.readString(*classKey, QString(), classNameChars);
}

QMimeType mimeTypeOf(const QString& hostPath) {
    static const QMimeDatabase database;
    return database.mimeTypeForFile(hostPath);
}

} // namespace

QString typeName(const QString& devicePath) {
    if (const auto description = registeredDescription(devicePath))
        return *description;
    const auto host = DevicePath::toHost(devicePath);
    return host ? mimeTypeOf(*host).comment() : QString();
}

QIcon fileIcon(const QString& devicePath) {
    const auto host = DevicePath::toHost(devicePath);
    if (!host)
        return {};
    const QMimeType type = mimeTypeOf(*host);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull()) {
        static const QFileIconProvider provider;
        icon = provider.icon(QFileInfo(*host));
    }
    return icon;
}

} // namespace ShellInfo
