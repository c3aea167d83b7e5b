#include "platform/devicepath.h"

#include <QDir>
#include <QStringList>

namespace DevicePath {

namespace {

QString rootFromEnvironment() {
    const QString root = QDir::cleanPath(
        QDir(qEnvironmentVariable("TOLVANE_ROOT", QStringLiteral("/"))).absolutePath());
    return root == QLatin1String("/") ? QString() : root;
}

QString& cachedRoot() {
    static QString root = rootFromEnvironment();
    return root;
}

} // namespace

QString hostRoot() {
    return cachedRoot();
}

void resetHostRoot() {
    cachedRoot() = rootFromEnvironment();
}

std::optional<QString> toHost(const QString& devicePath) {
    if (devicePath.size() > maxLength || devicePath.contains(QChar(u'\0')))
        return std::nullopt;
    QString host = hostRoot();
    // Paths are always taken from the root: the device has no current folder.
    const QStringList parts = fromTyped(devicePath).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QLatin1String(".."))
            return std::nullopt;
        if (part == QLatin1String("."))
            continue;
        host += QLatin1Char('/') + part;
    }
    return host.isEmpty() ? QStringLiteral("/") : host;
}

std::optional<QString> fromHost(const QString& hostPath) {
    const QString clean = QDir::cleanPath(hostPath);
    const QString root = hostRoot();
    if (clean == root || (root.isEmpty() && clean == QLatin1String("/")))
        return QString();
    if (!clean.startsWith(root + QLatin1Char('/')))
        return std::nullopt;
    QString device = clean.mid(root.size());
    device.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return device;
}

QString fromTyped(const QString& typed) {
    QString path = QString(typed).replace(QLatin1Char('/'), QLatin1Char('\\'));
    // "\a\b\" names the folder "\a\b".
    while (path.size() > 1 && path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    return path;
}

QString lastComponent(const QString& path) {
    return path.mid(path.lastIndexOf(QLatin1Char('\\')) + 1);
}

QString parentOf(const QString& path) {
    const qsizetype cut = path.lastIndexOf(QLatin1Char('\\'));
    return cut < 0 ? QString() : path.left(cut);
}

QString join(const QString& folder, const QString& name) {
    return folder + QLatin1Char('\\') + name;
}

} // namespace DevicePath
