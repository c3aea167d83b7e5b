/*
 * Builds byte-exact pictures of host folder trees and produces repeatable test data. walk lists a
 * folder with POSIX calls and recurses into each subfolder. It records every entry under its
 * "/"-joined path relative to the starting folder: a symlink by its target without following it, a
 * folder as "folder", and a file as its bytes. snapshotTree starts walk with an empty relative
 * path, so top-level keys carry no leading slash. writeHostFile makes the parent folders first,
 * then writes until every byte is out. compressibleBytes and randomBytes return the same bytes for
 * the same size and seed.
 */
#include "archivetree.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// O_NOFOLLOW keeps the file from being opened through a symlink. When the open fails, a marker
// takes the place of the content, so trees still compare unequal instead of stopping.
QByteArray readAll(const QByteArray& path) {
    QByteArray content;
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW);
    if (fd < 0)
        return "<unreadable>";
    char buffer[65536];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        content.append(buffer, got);
    ::close(fd);
    return content;
}

// Names are collected and the directory closed before recursing, so open handles do not pile up
// with depth. readdir's order does not matter because QMap keeps its keys sorted.
void walk(const QByteArray& host, const QByteArray& relative, QMap<QByteArray, QByteArray>& into) {
    DIR* dir = ::opendir(host.constData());
    if (!dir)
        return;
    std::vector<QByteArray> names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    for (const QByteArray& name : names) {
        const QByteArray path = host + '/' + name;
        const QByteArray key = relative.isEmpty() ? name : relative + '/' + name;
        struct stat st;
        if (::lstat(path.constData(), &st) != 0)
            continue;
        if (S_ISLNK(st.st_mode)) {
            char target[4096];
            // readlink does not NUL-terminate, so the returned length bounds the copy. An error
            // (-1) becomes an empty target through qMax.
            const ssize_t length = ::readlink(path.constData(), target, sizeof target);
            into[key] = "link:" + QByteArray(target, qMax<ssize_t>(length, 0));
        } else if (S_ISDIR(st.st_mode)) {
            into[key] = "folder";
            walk(path, key, into);
        } else {
            into[key] = "file:" + readAll(path);
        }
    }
}

} // namespace

QMap<QByteArray, QByteArray> snapshotTree(const QByteArray& hostFolder) {
    QMap<QByteArray, QByteArray> tree;
    walk(hostFolder, {}, tree);
    return tree;
}

void writeHostFile(const QByteArray& hostPath, const QByteArray& content) {
    QDir().mkpath(QFileInfo(QString::fromUtf8(hostPath)).absolutePath());
    const int fd = ::open(hostPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    qsizetype done = 0;
    // write may take only part of the buffer, so the loop resumes at `done`. An error or a zero
    // write leaves the file short.
    while (done < content.size()) {
        const ssize_t written =
            ::write(fd, content.constData() + done, size_t(content.size() - done));
        if (written <= 0)
            break;
        done += written;
    }
    ::close(fd);
}

// Each draw from 0–13 chooses a piece. 0–9 add a word, 10–11 add a run of 1–40 copies of one
// lowercase letter, and 12–13 add a single random byte until the data passes 600 bytes. After
// that, 12–13 copy up to 299 bytes starting at most 500 bytes back, and mid() returns fewer when
// the copy reaches the end.
QByteArray compressibleBytes(int size, unsigned seed) {
    static const char* const words[] = {"archive ", "folder ",  "file ", "the ",  "of ",
                                        "Tolvane ", "extract ", "\n",    "1234 ", "compress "};
    std::mt19937 random(seed);
    QByteArray bytes;
    bytes.reserve(size);
    while (bytes.size() < size) {
        const unsigned pick = random() % 14;
        if (pick < 10)
            bytes += words[pick];
        else if (pick < 12)
            bytes += QByteArray(int(random() % 40) + 1, char('a' + random() % 26));
        else if (bytes.size() > 600)
            bytes += bytes.mid(bytes.size() - 1 - qsizetype(random() % 500), int(random() % 300));
        else
            bytes += char(random());
    }
    // The last piece can overshoot, so the result is cut to exactly `size`.
    bytes.truncate(size);
    return bytes;
}

// Each byte is the low 8 bits of one generator output, giving data that does not compress.
QByteArray randomBytes(int size, unsigned seed) {
    std::mt19937 random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(random());
    return bytes;
}
