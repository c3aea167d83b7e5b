#include "platform/shellinfo.h"

#include "platform/devicepath.h"
#include "platform/filenames.h"
#include "platform/hostfile.h"
#include "platform/registry.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>

namespace ShellInfo {

namespace {

constexpr int classNameChars = 260;
// As much of a file as the MIME database looks at.
constexpr qsizetype sniffedBytes = 16384;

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

// The desktop's type of a file, by its name and its first bytes. A name Qt
// cannot reach is read through its exact host bytes, so that it gets the
// type of its siblings.
QMimeType mimeTypeOf(const QString& devicePath) {
    static const QMimeDatabase database;
    if (const auto host = DevicePath::toHost(devicePath))
        return database.mimeTypeForFile(*host);
    const QString name = DevicePath::lastComponent(devicePath);
    const auto hostBytes = DevicePath::toHostBytes(devicePath);
    const auto head =
        hostBytes ? HostFile::regularFileHead(hostBytes->constData(), sniffedBytes) : std::nullopt;
    return head ? database.mimeTypeForFileNameAndData(name, *head)
                : database.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
}

} // namespace

QString typeName(const QString& devicePath) {
    if (const auto description = registeredDescription(devicePath))
        return *description;
    return mimeTypeOf(devicePath).comment();
}

QIcon fileIcon(const QString& devicePath) {
    const QMimeType type = mimeTypeOf(devicePath);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull()) {
        static const QFileIconProvider provider;
        const auto host = DevicePath::toHost(devicePath);
        icon = host ? provider.icon(QFileInfo(*host)) : provider.icon(QFileIconProvider::File);
    }
    return icon;
}

} // namespace ShellInfo
