/*
 * Collects the files, folders and links to be archived. collectSources turns each host item into a
 * name stored relative to the base folder and hands it to Walker, which records it from lstat data
 * and walks into folders in sorted order. Links are stored with their target text and never
 * followed. Entries of other kinds go to leftOut instead of failing the walk, and the first read
 * error ends the walk with its message in result.
 */
#include "common/sourcewalk.h"

#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString display(const QByteArray& name) {
    return QString::fromUtf8(name);
}

class Walker {
public:
    explicit Walker(SourceWalk& walk) : m_walk(walk) {}

    // False once a failure was recorded.
    bool add(const QByteArray& hostPath, const QByteArray& storedName) {
        // A name already recorded is skipped, so overlapping items such as "a" and "a/b" store
        // each entry only once.
        if (m_names.contains(storedName))
            return true;
        struct stat st;
        if (::lstat(hostPath.constData(), &st) != 0)
            return fail(storedName, errno);
        SourceEntry entry;
        entry.hostPath = hostPath;
        entry.storedName = storedName;
        // Keeps the setuid, setgid and sticky bits along with the permissions.
        entry.mode = st.st_mode & 07777;
        entry.mtime = st.st_mtim.tv_sec;
        if (S_ISLNK(st.st_mode)) {
            entry.kind = SourceEntry::Link;
            entry.linkTarget = readLink(hostPath, st.st_size);
            if (entry.linkTarget.isNull())
                return fail(storedName, errno);
        } else if (S_ISDIR(st.st_mode)) {
            entry.kind = SourceEntry::Folder;
        } else if (S_ISREG(st.st_mode)) {
            entry.size = std::uint64_t(st.st_size);
        } else {
            m_walk.leftOut.append(display(storedName));
            return true;
        }
        m_names.insert(storedName);
        m_walk.entries.push_back(entry);
        // A folder is recorded before its children, so it always comes ahead of its contents in
        // `entries`.
        return entry.kind != SourceEntry::Folder || addChildren(hostPath, storedName);
    }

private:
    bool addChildren(const QByteArray& hostPath, const QByteArray& storedName) {
        DIR* dir = ::opendir(hostPath.constData());
        if (!dir)
            return fail(storedName, errno);
        std::vector<QByteArray> names;
        // errno is cleared first, so a nonzero value after readdir returns null means a read error
        // rather than the end of the folder.
        errno = 0;
        while (const dirent* child = ::readdir(dir)) {
            const QByteArray name(child->d_name);
            if (name != "." && name != "..")
                names.push_back(name);
        }
        const int readError = errno;
        ::closedir(dir);
        if (readError != 0)
            return fail(storedName, readError);
        std::sort(names.begin(), names.end());
        for (const QByteArray& name : names) {
            if (!add(hostPath + '/' + name, storedName + '/' + name))
                return false;
        }
        return true;
    }

    static QByteArray readLink(const QByteArray& hostPath, off_t expected) {
        // The buffer is one byte larger than expected and at least 65 bytes. A result that fills
        // it entirely may have been cut, so the buffer doubles and the read is retried.
        QByteArray target(qMax<qsizetype>(expected, 64) + 1, Qt::Uninitialized);
        for (;;) {
            const ssize_t length = ::readlink(hostPath.constData(), target.data(), target.size());
            if (length < 0)
                return {};
            if (length < target.size()) {
                target.truncate(length);
                return target;
            }
            target.resize(target.size() * 2); // the link changed meanwhile
        }
    }

    bool fail(const QByteArray& storedName, int error) {
        m_walk.result = ArchiverResult::failure(
            QStringLiteral("Cannot read '%1': %2.")
                .arg(display(storedName), QString::fromLocal8Bit(std::strerror(error))));
        return false;
    }

    SourceWalk& m_walk;
    QSet<QByteArray> m_names;
};

} // namespace

SourceWalk collectSources(const QByteArray& hostBase, const std::vector<QByteArray>& hostItems) {
    SourceWalk walk;
    Walker walker(walk);
    // For an item "/h/base/x/y" and base "/h/base", the stored name is "x/y". An item outside the
    // base stores only its last component.
    const QByteArray prefix = hostBase + '/';
    for (const QByteArray& item : hostItems) {
        const QByteArray storedName =
            item.startsWith(prefix) ? item.mid(prefix.size()) : item.mid(item.lastIndexOf('/') + 1);
        // An item equal to the base folder itself has no name to store and is skipped.
        if (storedName.isEmpty())
            continue; // the base folder itself has no name to store
        if (!walker.add(item, storedName))
            break;
    }
    return walk;
}
