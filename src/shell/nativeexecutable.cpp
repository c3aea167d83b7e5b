#include "shell/nativeexecutable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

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
bool handlerTakes(const QString& statusPath, const QString& fileName, const QByteArray& header) {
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
            const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
            return dot >= 0 && value.size() > 1 && fileName.mid(dot) == QString::fromUtf8(value);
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

bool hasFormatHandler(const QString& handlerFolder, const QString& fileName,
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

bool isNativeExecutable(const QString& hostPath, const QString& handlerFolder) {
    const QFileInfo info(hostPath);
    if (!info.isFile() || !info.isExecutable())
        return false;
    QFile file(hostPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(headerBytes);
    if (header.startsWith(elfMagic))
        return true;
    return info.fileName().endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) &&
           hasFormatHandler(handlerFolder, info.fileName(), header);
}

} // namespace NativeExecutable
