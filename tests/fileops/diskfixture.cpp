/*
 * Host-side checks and fixtures for file-operation tests. snapshot and contentOf turn a folder
 * tree into bytes that can be compared, and pattern makes repeatable file content. SmallVolume and
 * FolderLock change a host folder for their lifetime and undo the change in their destructors.
 * Both depend on the effective user: SmallVolume mounts only as root, and FolderLock uses the
 * immutable flag as root and the write bits otherwise.
 */
#include "diskfixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

QMap<QString, QByteArray> snapshot(const QString& hostFolder) {
    QMap<QString, QByteArray> entries;
    QDirIterator it(hostFolder,
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const QString relative = path.mid(hostFolder.size());
        // Links are tested first because isDir follows a link, so a link to a folder would
        // otherwise be recorded as a folder.
        if (info.isSymLink()) {
            char target[4096];
            const ssize_t length =
                readlink(QFile::encodeName(path).constData(), target, sizeof target);
            entries.insert(relative, "link -> " + QByteArray(target, length > 0 ? length : 0));
        } else if (info.isDir()) {
            entries.insert(relative, "folder");
        } else {
            entries.insert(relative, contentOf(path));
        }
    }
    return entries;
}

QByteArray contentOf(const QString& hostPath) {
    QFile file(hostPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QByteArray pattern(qsizetype size, int seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    // Each step multiplies and adds on 32 bits and keeps the top byte, so the same size and seed
    // always give the same bytes.
    quint32 state = 2166136261u ^ quint32(seed);
    for (qsizetype i = 0; i < size; ++i) {
        state = state * 1664525u + 1013904223u;
        bytes[i] = char(state >> 24);
    }
    return bytes;
}

QStringList tempFilesIn(const QString& hostFolder) {
    // Temporary names start with a dot, so Hidden is needed for them to be listed.
    return QDir(hostFolder).entryList({QStringLiteral(".~*")}, QDir::Files | QDir::Hidden);
}

SmallVolume::SmallVolume(const QString& hostFolder, qint64 bytes)
    : m_path(QFile::encodeName(hostFolder)) {
    // Without root the object stays unmounted and mounted() reports false, as it also does when
    // the mount call fails.
    if (geteuid() != 0)
        return;
    QDir().mkpath(hostFolder);
    const QByteArray options = "size=" + QByteArray::number(bytes);
    m_mounted = mount("tmpfs", m_path.constData(), "tmpfs", 0, options.constData()) == 0;
}

SmallVolume::~SmallVolume() {
    if (m_mounted)
        umount2(m_path.constData(), MNT_DETACH);
}

QString SmallVolume::skipReason() {
    return QStringLiteral("mounting a small volume needs root and a kernel that allows it");
}

FolderLock::FolderLock(const QString& hostFolder) : m_path(QFile::encodeName(hostFolder)) {
    // Root passes permission checks, so only the immutable flag stops changes; if setting the flag
    // fails, locked() is false.
    if (geteuid() == 0) {
        m_immutable = setImmutable(true);
        m_locked = m_immutable;
    } else {
        m_locked = chmod(m_path.constData(), 0555) == 0;
    }
}

FolderLock::~FolderLock() {
    if (m_immutable)
        setImmutable(false);
    else if (m_locked)
        chmod(m_path.constData(), 0755);
}

bool FolderLock::setImmutable(bool on) const {
    const int fd = open(m_path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    // The flags are read first and only the immutable bit is changed, so the folder's other flags
    // stay as they were.
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return ok;
}
