#include "search/filecontainstext.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// Large reads: most files come in one, and a scan runs over more bytes at once.
constexpr std::size_t blockSize = 64 * 1024;

unsigned char lowerAscii(unsigned char c) {
    return unsigned(c - 'A') < 26u ? c + 32 : c;
}

// Written so that the compiler turns it into vector instructions.
void foldBytes(char* bytes, std::size_t size) {
    auto* data = reinterpret_cast<unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i)
        data[i] = lowerAscii(data[i]);
}

} // namespace

TextMatcher::TextMatcher(const QString& text, bool caseSensitive)
    : m_bytes(text.toUtf8()), m_fold(!caseSensitive) {
    if (m_fold)
        foldBytes(m_bytes.data(), std::size_t(m_bytes.size()));
}

bool TextMatcher::foundIn(int fd, std::uint64_t size) const {
    const std::size_t length = std::size_t(m_bytes.size());
    // One buffer per thread, reused from file to file.
    thread_local std::vector<char> buffer;
    buffer.resize(blockSize + length);
    char* data = buffer.data();
    // The last length - 1 bytes of a block stay in front of the next one, so
    // that a match across the two is seen whole.
    std::size_t kept = 0;
    std::uint64_t total = 0;
    for (;;) {
        const ssize_t got = ::read(fd, data + kept, blockSize);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        if (m_fold)
            foldBytes(data + kept, std::size_t(got));
        total += std::uint64_t(got);
        const std::size_t filled = kept + std::size_t(got);
        if (filled >= length && ::memmem(data, filled, m_bytes.constData(), length))
            return true;
        // A short read that reaches the size the file gave is its end: no
        // further read is needed to be told so.
        if (std::size_t(got) < blockSize && size > 0 && total >= size)
            return false;
        kept = std::min(filled, length - 1);
        std::memmove(data, data + filled - kept, kept);
    }
}

bool FileContainsText(const DeviceFs::FolderLook& folder, const QString& name, bool listedRegular,
                      const TextMatcher& text) {
    std::uint64_t size = 0;
    const int fd = folder.openRegularFile(name, listedRegular, size);
    if (fd < 0)
        return false;
    const bool found = text.foundIn(fd, size);
    ::close(fd);
    return found;
}
