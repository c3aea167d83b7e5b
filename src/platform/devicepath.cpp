/*
 * Converts between device paths and host paths under one host root, read from TOLVANE_ROOT and
 * cached. toHostBytes splits a path on backslashes and appends each name, encoded by HostEncoding,
 * to the root. fromHost cleans a host path, checks that it lies under the same root and decodes
 * each name back. resetHostRoot replaces the cached root for every later conversion in both
 * directions.
 */
#include "platform/devicepath.h"

#include "platform/hostencoding.h"

#include <QFile>
#include <QStringList>

#include <filesystem>
#include <system_error>

namespace DevicePath {

namespace {

// An absolute host path without ".", ".." or empty components, "" for "/".
// Works on the bytes, whatever they hold.
QByteArray cleaned(const QByteArray& absolutePath) {
    // Example: "/a/./b/../c" gives "/a", then "/a/b"; ".." cuts at the last slash back to "/a",
    // and the result is "/a/c". A ".." at "" stays "" because qMax turns -1 into 0.
    QByteArray path;
    for (const QByteArray& part : absolutePath.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..")
            path.truncate(qMax<qsizetype>(path.lastIndexOf('/'), 0));
        else
            path += '/' + part;
    }
    return path;
}

QByteArray rootFromEnvironment() {
    QByteArray root = qgetenv("TOLVANE_ROOT");
    if (root.isEmpty())
        root = "/";
    // A relative root is resolved against the current folder, then cleaned like any other.
    if (!root.startsWith('/')) {
        std::error_code error;
        const std::filesystem::path current = std::filesystem::current_path(error);
        root = QByteArray(current.native().data(), qsizetype(current.native().size())) + '/' + root;
    }
    return cleaned(root);
}

QByteArray& cachedRoot() {
    static QByteArray root = rootFromEnvironment();
    return root;
}

} // namespace

QByteArray hostRoot() {
    return cachedRoot();
}

void resetHostRoot() {
    cachedRoot() = rootFromEnvironment();
}

std::optional<QByteArray> toHostBytes(const QString& devicePath) {
    // The limit is checked on the path as given, before fromTyped drops repeated separators.
    if (devicePath.size() > maxLength || devicePath.contains(QChar(u'\0')))
        return std::nullopt;
    QByteArray host = hostRoot();
    // Paths are always taken from the root: the device has no current folder.
    const QStringList parts = fromTyped(devicePath).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        // ".." is refused rather than resolved, so no result can climb above the root, while "."
        // is skipped. With root "/srv", "\Docs\.\a" gives "/srv/Docs/a".
        if (part == QLatin1String(".."))
            return std::nullopt;
        if (part == QLatin1String("."))
            continue;
        const auto name = HostEncoding::nameToHost(part);
        if (!name)
            return std::nullopt;
        host += '/' + *name;
    }
    return host.isEmpty() ? QByteArray("/") : host;
}

std::optional<QString> toHost(const QString& devicePath) {
    const auto bytes = toHostBytes(devicePath);
    if (!bytes)
        return std::nullopt;
    QString path = QFile::decodeName(*bytes);
    // Refused when decoding the bytes and encoding them again does not give back the same bytes.
    if (QFile::encodeName(path) != *bytes)
        return std::nullopt;
    return path;
}

std::optional<QString> fromHost(const QString& hostPath) {
    const QByteArray path = QFile::encodeName(hostPath);
    if (!path.startsWith('/'))
        return std::nullopt;
    const QByteArray clean = cleaned(path);
    const QByteArray root = hostRoot();
    if (clean == root)
        return QString();
    // The added slash keeps "/srvx" from counting as inside root "/srv". With root "/srv",
    // "/srv/x/../y" cleans to "/srv/y" and gives "\y".
    if (!clean.startsWith(root + '/'))
        return std::nullopt;
    QString device;
    for (const QByteArray& name : clean.mid(root.size() + 1).split('/'))
        device += QLatin1Char('\\') + HostEncoding::nameFromHost(name);
    return device;
}

QString fromTyped(const QString& typed) {
    QString path;
    path.reserve(typed.size());
    for (QChar c : typed) {
        // Example: "a//b/" becomes "a\b"; "//" becomes "", the root.
        if (c == QLatin1Char('/'))
            c = QLatin1Char('\\');
        if (c == QLatin1Char('\\') && path.endsWith(QLatin1Char('\\')))
            continue;
        path.append(c);
    }
    if (path.endsWith(QLatin1Char('\\')))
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
    // Joining onto the root "" gives "\name", the device form of an entry in the root.
    return folder + QLatin1Char('\\') + name;
}

} // namespace DevicePath
