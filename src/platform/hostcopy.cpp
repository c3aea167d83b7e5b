#include "platform/hostcopy.h"

#include "platform/hostfile.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace HostCopy {

namespace {

// Big enough for the kernel to copy efficiently, small enough for Cancel to
// be seen within a moment.
constexpr size_t kernelChunk = size_t(8) << 20;
constexpr size_t bufferSize = size_t(256) << 10;
// Temporary names are short so that they fit wherever the target's name fits.
constexpr char tempPrefix[] = "/.~tlv";

bool cancelled(const std::atomic<int>* cancel) {
    return cancel && cancel->load(std::memory_order_relaxed) != 0;
}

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

// Copies the `size` bytes of `in` to `out`; the kernel copies where the file
// systems allow it, plain reads and writes otherwise. `copied` counts the
// bytes; a source that ends early stops the copy short.
Result copyBytes(int in, int out, std::uint64_t size, std::uint64_t& copied,
                 const std::atomic<int>* cancel) {
    bool kernelCopy = true;
    std::unique_ptr<char[]> buffer;
    while (copied < size) {
        if (cancelled(cancel))
            return Result::Cancelled;
        const std::uint64_t left = size - copied;
        if (kernelCopy) {
            const ssize_t count = copy_file_range(
                in, nullptr, out, nullptr, size_t(std::min<std::uint64_t>(left, kernelChunk)), 0);
            if (count > 0) {
                copied += std::uint64_t(count);
                continue;
            }
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0 && errno != EXDEV && errno != ENOSYS && errno != EINVAL &&
                errno != EOPNOTSUPP && errno != EPERM)
                return Result::Failed;
            // A file system the kernel cannot copy on (some report an empty
            // file): reads tell for sure.
            kernelCopy = false;
        }
        if (!buffer)
            buffer = std::make_unique_for_overwrite<char[]>(bufferSize);
        const ssize_t got =
            ::read(in, buffer.get(), size_t(std::min<std::uint64_t>(left, bufferSize)));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Result::Failed;
        if (got == 0)
            break;
        if (!writeAll(out, buffer.get(), size_t(got)))
            return Result::Failed;
        copied += std::uint64_t(got);
    }
    return Result::Done;
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash > 0 ? path.left(slash) : QByteArray("/");
}

QByteArray randomTempName(const QByteArray& folder) {
    static const char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = (folder == "/" ? QByteArray() : folder) + tempPrefix;
    for (int i = 0; i < 6; ++i)
        name += digits[QRandomGenerator::global()->bounded(int(sizeof digits - 1))];
    return name;
}

// Renames without replacing an existing target.
bool renameNoReplace(const char* from, const char* to) {
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // The file system cannot check for us.
    struct stat info {};
    if (lstat(to, &info) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from, to) == 0;
}

// The file the bytes are written to before it takes the target's name.
class TempFile {
public:
    ~TempFile() {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
    }

    // An unnamed file in `folder` when a new name is to be made (it can be
    // linked in without replacing anything), else a file with a short name.
    bool open(const QByteArray& folder, bool unnamed) {
        if (unnamed) {
            m_fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
            if (m_fd >= 0)
                return true;
        }
        QByteArray name = (folder == "/" ? QByteArray() : folder) + tempPrefix + "XXXXXX";
        m_fd = mkostemp(name.data(), O_CLOEXEC);
        if (m_fd < 0)
            return false;
        m_name = name;
        return true;
    }

    int fd() const { return m_fd; }
    bool close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

    // Gives the finished file the target's name.
    bool place(const QByteArray& to, bool replace) {
        if (m_name.isEmpty())
            return linkUnnamed(to);
        const bool placed = replace ? ::rename(m_name.constData(), to.constData()) == 0
                                    : renameNoReplace(m_name.constData(), to.constData());
        if (placed)
            m_name.clear();
        return placed;
    }

private:
    bool linkUnnamed(const QByteArray& to) const {
        if (linkat(m_fd, "", AT_FDCWD, to.constData(), AT_EMPTY_PATH) == 0)
            return true;
        if (errno == EEXIST)
            return false;
        // Without the privilege for the direct form, through the fd's link.
        const QByteArray fdLink = "/proc/self/fd/" + QByteArray::number(m_fd);
        return linkat(AT_FDCWD, fdLink.constData(), AT_FDCWD, to.constData(), AT_SYMLINK_FOLLOW) ==
               0;
    }

    int m_fd = -1;
    QByteArray m_name;
};

Result copyFile(int in, const struct stat& source, const QByteArray& to, bool replace, bool durable,
                const std::atomic<int>* cancel) {
    TempFile temp;
    if (!temp.open(folderOf(to), !replace))
        return Result::Failed;
    const std::uint64_t size = std::uint64_t(source.st_size);
    std::uint64_t copied = 0;
    const Result bytes = copyBytes(in, temp.fd(), size, copied, cancel);
    if (bytes != Result::Done)
        return bytes;
    // A source that shrank under us gives no faithful copy.
    if (copied != size)
        return Result::Failed;
    const struct timespec times[2] = {source.st_atim, source.st_mtim};
    if (fchmod(temp.fd(), source.st_mode & 07777) != 0 || futimens(temp.fd(), times) != 0)
        return Result::Failed;
    if (const std::uint32_t bits = HostFile::storedBits(in)) {
        if (!HostFile::writeStoredBits(temp.fd(), bits))
            return Result::Failed;
    }
    if (durable && fsync(temp.fd()) != 0)
        return Result::Failed;
    const bool placed = temp.place(to, replace);
    return temp.close() && placed ? Result::Done : Result::Failed;
}

Result copyLink(const QByteArray& from, const QByteArray& to, bool replace) {
    QByteArray target(4096, '\0');
    const ssize_t length = readlink(from.constData(), target.data(), size_t(target.size()));
    if (length <= 0 || length >= target.size())
        return Result::Failed;
    target.truncate(length);
    if (!replace)
        return symlink(target.constData(), to.constData()) == 0 ? Result::Done : Result::Failed;
    // A link beside the target first, then renamed over it.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray temp = randomTempName(folderOf(to));
        if (symlink(target.constData(), temp.constData()) != 0) {
            if (errno == EEXIST)
                continue;
            return Result::Failed;
        }
        if (::rename(temp.constData(), to.constData()) == 0)
            return Result::Done;
        ::unlink(temp.constData());
        return Result::Failed;
    }
    return Result::Failed;
}

} // namespace

Result copyEntry(const QByteArray& from, const QByteArray& to, bool replace, bool durable,
                 const std::atomic<int>* cancel) {
    struct stat info {};
    if (lstat(from.constData(), &info) != 0)
        return Result::Failed;
    if (S_ISLNK(info.st_mode))
        return copyLink(from, to, replace);
    if (!S_ISREG(info.st_mode))
        return Result::Failed;
    // The file just looked at, never what a link put in its place meanwhile.
    const int in = ::open(from.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (in < 0)
        return Result::Failed;
    Result result = Result::Failed;
    if (fstat(in, &info) == 0 && S_ISREG(info.st_mode))
        result = copyFile(in, info, to, replace, durable, cancel);
    ::close(in);
    return result;
}

Result moveEntry(const QByteArray& from, const QByteArray& to, bool replace,
                 const std::atomic<int>* cancel) {
    const bool renamed = replace ? ::rename(from.constData(), to.constData()) == 0
                                 : renameNoReplace(from.constData(), to.constData());
    if (renamed)
        return Result::Done;
    if (errno != EXDEV)
        return Result::Failed;
    // Another volume: copied, flushed, and only then the source goes.
    const Result copied = copyEntry(from, to, replace, true, cancel);
    if (copied != Result::Done)
        return copied;
    if (::unlink(from.constData()) == 0)
        return Result::Done;
    // The source stays. A new copy goes again, so that a failed move leaves
    // one file, not two; a replaced target keeps the copy, as the old
    // content is gone either way.
    if (!replace)
        ::unlink(to.constData());
    return Result::Failed;
}

} // namespace HostCopy
