/*
 * Stores a file's attribute bits as decimal text in a user extended attribute, and reads the start
 * of regular files by their exact host path bytes. The path and descriptor forms of each call
 * share parseBits and writeBits. So both forms mask with storedAttributeBits, read a missing,
 * empty or non-numeric attribute as 0, and remove the attribute rather than store zero.
 */
#include "platform/hostfile.h"

#include "platform/fileattributes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace HostFile {

namespace {

// The bits are kept as decimal text under this name; for example, bits 0x12 are stored as the text
// 18.
constexpr char attributeName[] = "user.tolvane.attrib";

// `text` holds `length` bytes read from the attribute (or a failed read's -1).
std::uint32_t parseBits(char* text, ssize_t length) {
    if (length <= 0)
        return 0;
    // Callers read at most sizeof text - 1 bytes, so length is at most 15 and the terminator still
    // lands inside the 16-byte buffer.
    text[length] = '\0';
    bool ok = false;
    // Surrounding whitespace is ignored, and text that is not an unsigned number gives 0.
    const uint bits = QByteArray(text).trimmed().toUInt(&ok);
    // Bits outside storedAttributeBits are dropped rather than refused.
    return ok ? (bits & storedAttributeBits) : 0;
}

template <class Remove, class Set> bool writeBits(std::uint32_t bits, Remove remove, Set set) {
    bits &= storedAttributeBits;
    if (bits == 0) {
        // Nothing stored is the same as no bits; a file system without
        // extended attributes has none to remove.
        return remove() == 0 || errno == ENODATA || errno == ENOTSUP;
    }
    return set(QByteArray::number(bits)) == 0;
}

} // namespace

std::uint32_t storedBits(const char* hostPath) {
    char text[16];
    // One byte is held back for the terminator that parseBits writes.
    return parseBits(text, getxattr(hostPath, attributeName, text, sizeof text - 1));
}

std::uint32_t storedBits(int fd) {
    char text[16];
    return parseBits(text, fgetxattr(fd, attributeName, text, sizeof text - 1));
}

bool writeStoredBits(const char* hostPath, std::uint32_t bits) {
    return writeBits(
        bits, [&] { return removexattr(hostPath, attributeName); },
        [&](const QByteArray& text) {
            return setxattr(hostPath, attributeName, text.constData(), size_t(text.size()), 0);
        });
}

bool writeStoredBits(int fd, std::uint32_t bits) {
    return writeBits(
        bits, [&] { return fremovexattr(fd, attributeName); },
        [&](const QByteArray& text) {
            return fsetxattr(fd, attributeName, text.constData(), size_t(text.size()), 0);
        });
}

std::optional<QByteArray> regularFileHead(const char* hostPath, qsizetype size) {
    struct stat status;
    // stat follows symbolic links, so a link to a regular file passes and the file it points to is
    // read.
    if (::stat(hostPath, &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    // Not blocking, should the entry have been swapped for a FIFO meanwhile.
    const int fd = ::open(hostPath, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    QByteArray head(size, Qt::Uninitialized);
    qsizetype filled = 0;
    // Loops because read may return fewer bytes than asked; EINTR retries the same read, and 0
    // means end of file.
    while (filled < size) {
        const ssize_t got = ::read(fd, head.data() + filled, size_t(size - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        filled += got;
    }
    ::close(fd);
    // A short file leaves the array cut to what was read; for example, size 512 on a 100-byte file
    // gives 100 bytes.
    head.truncate(filled);
    return head;
}

} // namespace HostFile
