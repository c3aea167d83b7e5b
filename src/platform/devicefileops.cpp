/*
 * Carries out file and folder changes named by device paths. Each function turns its paths into
 * host bytes with DevicePath::toHostBytes, fails when that yields nothing, and otherwise makes the
 * matching POSIX call. Copies and moves go to HostCopy; copyFile and moveFile reduce the result to
 * a success flag. Volume space comes from statvfs, and memory figures from /proc/meminfo.
 */
#include "platform/devicefileops.h"

#include "platform/devicepath.h"
#include "platform/filenames.h"
#include "platform/hostfile.h"

#include <QFile>

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace DeviceFs {

bool createFolder(const QString& path) {
    const auto host = DevicePath::toHostBytes(path);
    // mkdir's 0777 is narrowed by the process umask; a folder that already exists fails the call.
    return host && ::mkdir(host->constData(), 0777) == 0;
}

bool removeFolder(const QString& path) {
    const auto host = DevicePath::toHostBytes(path);
    return host && ::rmdir(host->constData()) == 0;
}

CopyResult copyEntry(const QString& source, const QString& target, bool replace,
                     const std::atomic<int>* cancel) {
    const auto from = DevicePath::toHostBytes(source);
    const auto to = DevicePath::toHostBytes(target);
    // A path without host bytes fails the copy before anything is touched.
    if (!from || !to)
        return CopyResult::Failed;
    // Flushed before it replaces anything, so the old file survives a crash.
    return HostCopy::copyEntry(*from, *to, replace, replace, cancel);
}

CopyResult moveEntry(const QString& source, const QString& target, bool replace,
                     const std::atomic<int>* cancel) {
    const auto from = DevicePath::toHostBytes(source);
    const auto to = DevicePath::toHostBytes(target);
    if (!from || !to)
        return CopyResult::Failed;
    return HostCopy::moveEntry(*from, *to, replace, cancel);
}

EntryType entryType(const QString& path) {
    const auto host = DevicePath::toHostBytes(path);
    struct stat info {};
    // lstat does not follow links, so a dangling link is still reported as SymbolicLink.
    if (!host || lstat(host->constData(), &info) != 0)
        return EntryType::Missing;
    if (S_ISLNK(info.st_mode))
        return EntryType::SymbolicLink;
    if (S_ISDIR(info.st_mode))
        return EntryType::Folder;
    return S_ISREG(info.st_mode) ? EntryType::File : EntryType::Other;
}

bool liesWithin(const QString& path, const QString& folder) {
    const auto inner = DevicePath::toHostBytes(path);
    const auto outer = DevicePath::toHostBytes(folder);
    if (!inner || !outer)
        return false;
    char innerReal[PATH_MAX];
    char outerReal[PATH_MAX];
    // realpath resolves links and fails for a missing path, which gives false.
    if (!realpath(inner->constData(), innerReal) || !realpath(outer->constData(), outerReal))
        return false;
    // The trailing slashes keep "/a/bc" from counting as inside "/a/b": "/a/bc/" does not start
    // with "/a/b/", while "/a/b/c/" does.
    const QByteArray innerText = QByteArray(innerReal) + '/';
    const QByteArray outerText = QByteArray(outerReal) + '/';
    // The root resolves to "/", which becomes "//". No other path starts with "//", so this case
    // admits every path.
    return innerText.startsWith(outerText) || outerText == "//";
}

bool copyFile(const QString& source, const QString& target, bool failIfExists) {
    return copyEntry(source, target, !failIfExists) == CopyResult::Done;
}

bool moveFile(const QString& source, const QString& target) {
    return moveEntry(source, target, false) == CopyResult::Done;
}

bool deleteFile(const QString& path) {
    const auto host = DevicePath::toHostBytes(path);
    return host && ::unlink(host->constData()) == 0;
}

bool volumeSpace(const QString& path, VolumeSpace& space) {
    const auto host = DevicePath::toHostBytes(path);
    struct statvfs fs {};
    if (!host || statvfs(host->constData(), &fs) != 0)
        return false;
    // Each count is widened before it is multiplied. For example, 1000 available blocks of 4096
    // bytes give 4,096,000 bytes.
    space.freeToCaller = std::uint64_t(fs.f_bavail) * fs.f_frsize;
    space.total = std::uint64_t(fs.f_blocks) * fs.f_frsize;
    space.totalFree = std::uint64_t(fs.f_bfree) * fs.f_frsize;
    return true;
}

bool memoryStatus(MemoryStatus& status) {
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    std::uint64_t totalKb = 0;
    std::uint64_t availableKb = 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // simplified collapses the padding, so "MemTotal:   16000000 kB" splits into the name, the
        // number and the unit.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2)
            continue;
        if (fields[0] == "MemTotal:")
            totalKb = fields[1].toULongLong();
        else if (fields[0] == "MemAvailable:")
            availableKb = fields[1].toULongLong();
    }
    // This also guards the division below.
    if (totalKb == 0)
        return false;
    status.totalPhysical = totalKb * 1024;
    status.availablePhysical = availableKb * 1024;
    // For example, 16,000,000 kB total with 4,000,000 kB available gives a load of 75. When
    // MemAvailable is absent, the load is 100.
    status.memoryLoad = std::uint32_t(100 - (availableKb * 100) / totalKb);
    return true;
}

QString createNewFolder(const QString& folder, int attempts) {
    // An existing name fails mkdir, so the next attempt is tried. When attempts is 0 or less, the
    // result is a null string.
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        const QString name = newFolderName(attempt);
        if (createFolder(DevicePath::join(folder, name)))
            return name;
    }
    return QString();
}

QString existingPart(QString path) {
    // Because entryType uses lstat, a dangling link already counts as existing and stops the
    // climb.
    while (!path.isEmpty() && entryType(path) == EntryType::Missing)
        path = DevicePath::parentOf(path);
    return path;
}

} // namespace DeviceFs
