#include "platform/devicefileops.h"

#include "platform/devicepath.h"
#include "platform/hostfile.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace DeviceFs {

namespace {

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= size_t(written);
    }
    return true;
}

// Kernel copy where the file systems allow it, plain reads and writes otherwise.
bool copyBytes(int in, int out) {
    bool kernelCopy = true;
    char buffer[65536];
    for (;;) {
        if (kernelCopy) {
            const ssize_t copied = copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
            if (copied > 0)
                continue;
            if (copied == 0)
                return true;
            if (errno == EINTR)
                continue;
            if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
                return false;
            kernelCopy = false;
        }
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (!writeAll(out, buffer, size_t(got)))
            return false;
    }
}

bool exists(const char* hostPath) {
    struct stat info {};
    return lstat(hostPath, &info) == 0;
}

// Renames without replacing an existing target.
bool renameNoReplace(const char* from, const char* to) {
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // The file system cannot check for us.
    return !exists(to) && ::rename(from, to) == 0;
}

// Writes a copy of `in` beside `target` under a temporary name; the name is returned.
std::optional<QByteArray> writeBeside(int in, const struct stat& source, const QByteArray& target,
                                      bool durable, std::uint32_t storedBits) {
    const qsizetype slash = target.lastIndexOf('/');
    QByteArray temp = target.left(slash + 1) + ".~" + target.mid(slash + 1) + ".XXXXXX";
    const int out = mkostemp(temp.data(), O_CLOEXEC);
    if (out < 0)
        return std::nullopt;
    const struct timespec times[2] = {source.st_atim, source.st_mtim};
    bool ok = copyBytes(in, out) && fchmod(out, source.st_mode & 07777) == 0 &&
              futimens(out, times) == 0 && (!durable || fsync(out) == 0);
    ok = ::close(out) == 0 && ok;
    if (ok && storedBits)
        ok = HostFile::writeStoredBits(temp.constData(), storedBits);
    if (!ok) {
        ::unlink(temp.constData());
        return std::nullopt;
    }
    return temp;
}

} // namespace

bool createFolder(const QString& path) {
    const auto host = DevicePath::toHostBytes(path);
    return host && ::mkdir(host->constData(), 0777) == 0;
}

bool removeFolder(const QString& path) {
    const auto host = DevicePath::toHostBytes(path);
    return host && ::rmdir(host->constData()) == 0;
}

bool copyFile(const QString& source, const QString& target, bool failIfExists) {
    const auto from = DevicePath::toHostBytes(source);
    const auto to = DevicePath::toHostBytes(target);
    if (!from || !to)
        return false;
    const int in = ::open(from->constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat info {};
    const bool targetExists = exists(to->constData());
    std::optional<QByteArray> temp;
    if (fstat(in, &info) == 0 && S_ISREG(info.st_mode) && !(failIfExists && targetExists)) {
        // Flushed before it replaces anything, so the old file survives a crash.
        temp = writeBeside(in, info, *to, targetExists, HostFile::storedBits(from->constData()));
    }
    ::close(in);
    if (!temp)
        return false;
    const bool placed = failIfExists ? renameNoReplace(temp->constData(), to->constData())
                                     : ::rename(temp->constData(), to->constData()) == 0;
    if (!placed)
        ::unlink(temp->constData());
    return placed;
}

bool moveFile(const QString& source, const QString& target) {
    const auto from = DevicePath::toHostBytes(source);
    const auto to = DevicePath::toHostBytes(target);
    if (!from || !to)
        return false;
    if (renameNoReplace(from->constData(), to->constData()))
        return true;
    if (errno != EXDEV)
        return false;
    // Another volume: only a file can be carried over, as a copy.
    struct stat info {};
    if (lstat(from->constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    if (!copyFile(source, target, true))
        return false;
    if (::unlink(from->constData()) == 0)
        return true;
    // The source stays, so the copy goes: a failed move leaves one file, not two.
    ::unlink(to->constData());
    return false;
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
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2)
            continue;
        if (fields[0] == "MemTotal:")
            totalKb = fields[1].toULongLong();
        else if (fields[0] == "MemAvailable:")
            availableKb = fields[1].toULongLong();
    }
    if (totalKb == 0)
        return false;
    status.totalPhysical = totalKb * 1024;
    status.availablePhysical = availableKb * 1024;
    status.memoryLoad = std::uint32_t(100 - (availableKb * 100) / totalKb);
    return true;
}

} // namespace DeviceFs
