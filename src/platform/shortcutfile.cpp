#include "platform/shortcutfile.h"

#include "platform/devicepath.h"

#include <QFile>

namespace ShortcutFile {

namespace {
constexpr int targetChars = 260;
constexpr qint64 largestShortcut = 4096;
} // namespace

std::optional<QString> target(const QString& shortcutPath) {
    const auto host = DevicePath::toHost(shortcutPath);
    if (!host)
        return std::nullopt;
    QFile file(*host);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = QString::fromUtf8(file.read(largestShortcut));
    const qsizetype hash = text.indexOf(QLatin1Char('#'));
    if (hash <= 0)
        return std::nullopt;
    bool ok = false;
    const int length = text.left(hash).trimmed().toInt(&ok);
    if (!ok || length < 0)
        return std::nullopt;
    QString body = text.mid(hash + 1, length);
    // A shortcut written by hand may end its line where its count ends.
    while (body.endsWith(QLatin1Char('\n')) || body.endsWith(QLatin1Char('\r')))
        body.chop(1);
    return body.left(targetChars - 1);
}

bool create(const QString& shortcutPath, const QString& target) {
    const auto host = DevicePath::toHost(shortcutPath);
    if (!host)
        return false;
    QFile file(*host);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    const QByteArray content = QByteArray::number(target.size()) + '#' + target.toUtf8();
    return file.write(content) == content.size();
}

} // namespace ShortcutFile
