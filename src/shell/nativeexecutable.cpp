#include "shell/nativeexecutable.h"

#include "platform/hostfile.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <unistd.h>

namespace NativeExecutable {

namespace {

// The most of a file's beginning that the kernel shows a format handler.
constexpr qint64 headerBytes = 256;
constexpr char elfMagic[] = "\177ELF";
// A handler's status text is a few short lines.
constexpr qint64 largestStatus = 4096;

bool isEnabled(QFile& statusFile) {
    return statusFile.open(QIODevice::ReadOnly) &&
           statusFile.readLine(largestStatus).trimmed() == "enabled";
}

// Magic bytes at an offset, each compared under its mask byte (all bits
// without a mask).
bool magicMatches(const QByteArray& header, qint64 offset, const QByteArray& magic,
                  const QByteArray& mask) {
    if (magic.isEmpty() || (!mask.isEmpty() && mask.size() != magic.size()) || offset < 0 ||
        offset > header.size() - magic.size())
        return false;
    for (qsizetype index = 0; index < magic.size(); ++index) {
        const char bits = mask.isEmpty() ? char(0xff) : mask[index];
        if ((header[offset + index] ^ magic[index]) & bits)
            return false;
    }
    return true;
}

// One handler's status file: "enabled" or "disabled", "interpreter ...",
// "flags: ...", then either "extension .ext" or "offset N", "magic HEX" and
// an optional "mask HEX".
bool handlerTakes(const QString& statusPath, const QByteArray& fileName, const QByteArray& header) {
    QFile status(statusPath);
    if (!isEnabled(status))
        return false;
    qint64 offset = 0;
    bool offsetRead = true;
    QByteArray magic;
    QByteArray mask;
    for (const QByteArray& line : status.read(largestStatus).split('\n')) {
        const qsizetype space = line.indexOf(' ');
        const QByteArray key = line.left(space);
        const QByteArray value = space < 0 ? QByteArray() : line.mid(space + 1).trimmed();
        if (key == "extension") {
            const qsizetype dot = fileName.lastIndexOf('.');
            return dot >= 0 && value.size() > 1 && fileName.mid(dot) == value;
        }
        if (key == "offset")
            offset = value.toLongLong(&offsetRead);
        else if (key == "magic")
            magic = QByteArray::fromHex(value);
        else if (key == "mask")
            mask = QByteArray::fromHex(value);
    }
    return offsetRead && magicMatches(header, offset, magic, mask);
}

} // namespace

bool hasFormatHandler(const QString& handlerFolder, const QByteArray& fileName,
                      const QByteArray& header) {
    const QDir folder(handlerFolder);
    // "status" switches every handler off at once; it is missing when the
    // handlers' file system is not mounted.
    QFile status(folder.filePath(QStringLiteral("status")));
    if (!isEnabled(status))
        return false;
    const QStringList names = folder.entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) {
        if (name == QLatin1String("status") || name == QLatin1String("register"))
            continue;
        if (handlerTakes(folder.filePath(name), fileName, header))
            return true;
    }
    return false;
}

bool isNativeExecutable(const QByteArray& hostPath, const QString& handlerFolder) {
    if (::access(hostPath.constData(), X_OK) != 0)
        return false;
    const auto header = HostFile::regularFileHead(hostPath.constData(), headerBytes);
    if (!header)
        return false;
    if (header->startsWith(elfMagic))
        return true;
    const QByteArray fileName = hostPath.mid(hostPath.lastIndexOf('/') + 1);
    return fileName.right(4).compare(".exe", Qt::CaseInsensitive) == 0 &&
           hasFormatHandler(handlerFolder, fileName, *header);
}

} // namespace NativeExecutable
