#include "platform/shortcutfile.h"

#include "platform/devicepath.h"
#include "platform/hostencoding.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace ShortcutFile {

namespace {
constexpr int targetChars = 260;
constexpr qint64 largestShortcut = 4096;

// Opens the exact host file of a device path; the QFile owns the descriptor.
bool openHost(QFile& file, const QString& devicePath, int flags, QIODevice::OpenMode mode) {
    const auto host = DevicePath::toHostBytes(devicePath);
    if (!host)
        return false;
    const int fd = ::open(host->constData(), flags | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    if (file.open(fd, mode, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}
} // namespace

std::optional<QString> target(const QString& shortcutPath) {
    QFile file;
    if (!openHost(file, shortcutPath, O_RDONLY, QIODevice::ReadOnly))
        return std::nullopt;
    // Targets are device paths: they keep the names' escaped bytes.
    const QString text = HostEncoding::textFromHost(file.read(largestShortcut));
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
    const auto text = HostEncoding::textToHost(target);
    QFile file;
    if (!text || !openHost(file, shortcutPath, O_WRONLY | O_CREAT | O_EXCL, QIODevice::WriteOnly))
        return false;
    const QByteArray content = QByteArray::number(target.size()) + '#' + *text;
    // The file writes through a buffer: a full disk shows only when it is flushed.
    return file.write(content) == content.size() && file.flush();
}

} // namespace ShortcutFile
