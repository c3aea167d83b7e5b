/*
 * Writes an LHA archive entry by entry through a buffered output that can rewrite earlier bytes.
 * writeLha fills the header fields for each entry, and folders and links get only a header. For
 * files, writeFile maps or reads the file and writes a provisional header, then streams the -lh5-
 * output behind it. When compression stops paying, it truncates back and stores the raw bytes
 * instead. The header is then rebuilt with the final method, sizes and CRC and written over the
 * provisional one, which works because its length depends only on the names. A single zero byte
 * ends the archive.
 */
#include "lha/lhawriter.h"

#include "common/uniquefd.h"
#include "lha/crc16.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

namespace {

// The fixed fields before the size of the first extension.
constexpr qsizetype fixedFieldsSize = 24;
// The value written into the header's system byte.
constexpr char unixOs = 'U';

QString display(const QByteArray& name) {
    return QString::fromUtf8(name);
}

// Reads errno when called, so it has to run straight after the failing call.
QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Writes little-endian, low byte first; bits above 16 are dropped.
void putLe16(QByteArray& to, std::uint32_t value) {
    to.append(char(value & 0xFF));
    to.append(char((value >> 8) & 0xFF));
}

void putLe32(QByteArray& to, std::uint32_t value) {
    putLe16(to, value & 0xFFFF);
    putLe16(to, value >> 16);
}

// Overwrites two bytes in place, so `at + 1` must already exist.
void setLe16(QByteArray& in, qsizetype at, std::uint32_t value) {
    in[at] = char(value & 0xFF);
    in[at + 1] = char((value >> 8) & 0xFF);
}

// The defaults describe an entry with no data: method -lhd-, zero sizes and CRC 0.
struct HeaderFields {
    const char* method = "-lhd-";
    std::uint32_t packedSize = 0;
    std::uint32_t originalSize = 0;
    std::int64_t mtime = 0;
    std::uint16_t dataCrc = 0;
    std::uint16_t mode = 0;
    QByteArray folder; // "/"-separated, may be empty
    QByteArray name;
};

// A level-2 header. Its length depends only on the names, so a header
// written before the data can be replaced in place once the sizes are known.
QByteArray levelTwoHeader(const HeaderFields& fields) {
    QByteArray extensions;
    qsizetype crcAt = -1;
    const auto extension = [&](char type, const QByteArray& data) {
        // Counts the type byte, the data and one 2-byte size field: a name "a.txt" gives 1 + 5 + 2
        // = 8.
        putLe16(extensions, std::uint32_t(1 + data.size() + 2)); // the size of this one
        extensions.append(type);
        // The CRC bytes start 3 bytes into the extensions, after the size and the type.
        if (type == 0x00)
            crcAt = extensions.size();
        extensions.append(data);
    };
    // The header CRC is stored here once the whole header is known; it stays 0 while the CRC is
    // computed.
    extension(0x00, QByteArray(2, '\0'));
    if (!fields.name.isEmpty())
        extension(0x01, fields.name);
    if (!fields.folder.isEmpty()) {
        QByteArray folder = fields.folder;
        // Each separator and one final byte become 0xFF, so "a/b" is stored as a, 0xFF, b, 0xFF.
        folder.replace('/', '\xFF');
        extension(0x02, folder + '\xFF');
    }
    QByteArray mode;
    putLe16(mode, fields.mode);
    // The Unix mode as 16 bits, little-endian.
    extension(0x50, mode);
    // A size of 0 closes the extension list.
    putLe16(extensions, 0); // no more extensions

    QByteArray header;
    putLe16(header, 0); // total size, set below
    header.append(fields.method, 5);
    putLe32(header, fields.packedSize);
    putLe32(header, fields.originalSize);
    // Times before 1970 become 0, and times past what 32 bits hold become 0xFFFFFFFF.
    putLe32(header, std::uint32_t(std::clamp<std::int64_t>(fields.mtime, 0, 0xFFFFFFFF)));
    header.append(char(0x20));
    // Header level 2.
    header.append(char(2));
    putLe16(header, fields.dataCrc);
    header.append(unixOs);
    // Each size stands just before its extension: the first one ends the fixed part.
    header.append(extensions);
    // The fixed part is 2 + 5 + 4 + 4 + 4 + 1 + 1 + 2 + 1 = 24 bytes, so the CRC lands at offset
    // 27.
    crcAt += fixedFieldsSize;
    // A first byte of 0 would read as the end of the archive.
    if ((header.size() & 0xFF) == 0)
        header.append('\0');
    // The size is set before the CRC because the CRC covers the whole header, size included; a
    // 256-byte header has already grown to 257 here.
    setLe16(header, 0, std::uint32_t(header.size()));
    // Computes the CRC over all bytes while the CRC field is still zero, then stores it in that
    // field.
    setLe16(header, crcAt, crc16(0, header.constData(), std::size_t(header.size())));
    return header;
}

// Buffered writes to the archive file, which can go back to an earlier offset.
class ArchiveOutput {
public:
    // Uses the descriptor but never closes it.
    explicit ArchiveOutput(int fd) : m_fd(fd) {}

    // Counts buffered bytes too, so it is where the next byte will land.
    std::uint64_t offset() const { return m_offset; }
    bool write(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const char*>(data);
        // A write that would overflow the 1 MiB buffer flushes it first, which keeps the bytes in
        // order. A write of 1 MiB or more then goes straight to the file.
        if (m_buffer.size() + size > bufferLimit && !flush())
            return false;
        if (size >= bufferLimit)
            return writeAll(bytes, size);
        m_buffer.insert(m_buffer.end(), bytes, bytes + size);
        m_offset += size;
        return true;
    }
    bool write(const QByteArray& bytes) {
        return write(bytes.constData(), std::size_t(bytes.size()));
    }
    // The buffer is emptied even when the write fails.
    bool flush() {
        const bool ok = writeRaw(m_buffer.data(), m_buffer.size());
        m_buffer.clear();
        return ok;
    }
    // Replaces bytes already written.
    bool rewrite(std::uint64_t at, const QByteArray& bytes) {
        // Flushing first puts the buffered bytes in the file before pwrite overwrites them. pwrite
        // leaves the file position alone, and a short write counts as failure.
        return flush() && ::pwrite(m_fd, bytes.constData(), std::size_t(bytes.size()), off_t(at)) ==
                              bytes.size();
    }
    // Drops everything from `at` on.
    bool truncate(std::uint64_t at) {
        // ftruncate does not move the file position, so lseek brings it back to `at` for the next
        // write().
        if (!flush() || ::ftruncate(m_fd, off_t(at)) != 0 || ::lseek(m_fd, off_t(at), SEEK_SET) < 0)
            return false;
        m_offset = at;
        return true;
    }

private:
    static constexpr std::size_t bufferLimit = 1 << 20;

    bool writeAll(const char* bytes, std::size_t size) {
        // The offset advances even when the write fails.
        m_offset += size;
        return writeRaw(bytes, size);
    }
    bool writeRaw(const char* bytes, std::size_t size) {
        // EINTR retries, and a short write continues where it stopped; a result of 0 counts as
        // failure.
        while (size > 0) {
            const ssize_t written = ::write(m_fd, bytes, size);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            bytes += written;
            size -= std::size_t(written);
        }
        return true;
    }

    int m_fd;
    std::uint64_t m_offset = 0;
    std::vector<char> m_buffer;
};

// A file's bytes, mapped when the file system allows, else read.
class FileBytes {
public:
    // Only a mapping needs releasing; the copy frees itself.
    ~FileBytes() {
        if (m_mapped)
            ::munmap(m_mapped, m_size);
    }
    bool open(const QByteArray& path) {
        // O_NOFOLLOW makes a symbolic link at the path fail to open rather than be read through.
        // The descriptor closes at scope end, and the mapping stays valid without it.
        UniqueFd file(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        struct stat st;
        if (!file.valid() || ::fstat(file.get(), &st) != 0)
            return false;
        m_size = std::size_t(st.st_size);
        // An empty file is neither mapped nor read; data() then points into the empty copy.
        if (m_size == 0)
            return true;
        void* mapped = ::mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE, file.get(), 0);
        if (mapped != MAP_FAILED) {
            ::madvise(mapped, m_size, MADV_SEQUENTIAL);
            m_mapped = mapped;
            return true;
        }
        m_copy.resize(m_size);
        std::size_t got = 0;
        while (got < m_size) {
            const ssize_t n = ::read(file.get(), m_copy.data() + got, m_size - got);
            if (n < 0 && errno == EINTR)
                continue;
            // Getting 0 before m_size bytes have arrived, as when the file shrank, is a failure.
            if (n <= 0)
                return false;
            got += std::size_t(n);
        }
        return true;
    }
    const std::uint8_t* data() const {
        return m_mapped ? static_cast<const std::uint8_t*>(m_mapped) : m_copy.data();
    }
    std::size_t size() const { return m_size; }

private:
    void* m_mapped = nullptr;
    std::size_t m_size = 0;
    std::vector<std::uint8_t> m_copy;
};

// "a/b/c.txt" gives folder "a/b" and name "c.txt"; with no slash, the folder is empty and the
// whole name is kept.
void splitName(const QByteArray& storedName, QByteArray& folder, QByteArray& name) {
    const qsizetype slash = storedName.lastIndexOf('/');
    folder = slash < 0 ? QByteArray() : storedName.left(slash);
    name = storedName.mid(slash + 1);
}

// fields comes by value with folder, name, mode and mtime already set; the method, sizes and CRC
// are filled in here.
ArchiverResult writeFile(ArchiveOutput& out, const SourceEntry& source, HeaderFields fields,
                         const Lh5Settings& settings) {
    FileBytes bytes;
    if (!bytes.open(source.hostPath))
        return ArchiverResult::failure(
            QStringLiteral("Cannot read '%1': %2.").arg(display(source.storedName), systemError()));
    // Both size fields of the header are 32 bits.
    if (bytes.size() > 0xFFFFFFFFu)
        return ArchiverResult::failure(QStringLiteral("'%1' is too large for an LHA archive.")
                                           .arg(display(source.storedName)));
    fields.originalSize = std::uint32_t(bytes.size());
    // The CRC covers the original bytes, whether they end up compressed or stored.
    fields.dataCrc = crc16(0, bytes.data(), bytes.size());

    const std::uint64_t headerAt = out.offset();
    fields.method = "-lh5-";
    // This provisional header still has packed size 0. The final one has a method of the same
    // length and the same names, so it is the same length.
    if (!out.write(levelTwoHeader(fields)))
        return ArchiverResult::failure(
            QStringLiteral("The archive cannot be written: %1.").arg(systemError()));
    const std::uint64_t dataAt = out.offset();
    // Stop as soon as compressing does not pay; the bytes are stored then.
    bool written = true;
    // An empty file skips the encoder and is stored as -lh0- with no data.
    const bool compressed =
        bytes.size() > 0 && encodeLh5(
                                bytes.data(), bytes.size(),
                                [&](const std::uint8_t* data, std::size_t size) {
                                    // Refuses a chunk once the compressed data would reach the
                                    // file's size. With 1000 bytes in and 990 already out, a
                                    // 10-byte chunk makes 1000 and stops the encoder, so equal
                                    // size also counts as not paying.
                                    if (out.offset() - dataAt + size >= bytes.size())
                                        return false;
                                    // Both a write failure and the refusal make encodeLh5 return
                                    // false; `written` tells them apart.
                                    written = out.write(data, size);
                                    return written;
                                },
                                settings);
    if (!written)
        return ArchiverResult::failure(
            QStringLiteral("The archive cannot be written: %1.").arg(systemError()));
    if (!compressed) {
        fields.method = "-lh0-";
        // Cuts off the partial compressed data and writes the file's bytes raw behind the header.
        if (!out.truncate(dataAt) || !out.write(bytes.data(), bytes.size()))
            return ArchiverResult::failure(
                QStringLiteral("The archive cannot be written: %1.").arg(systemError()));
    }
    // The bytes after the header, compressed or stored.
    fields.packedSize = std::uint32_t(out.offset() - dataAt);
    // Replaces the provisional header in place with the final method, sizes and CRC.
    if (!out.rewrite(headerAt, levelTwoHeader(fields)))
        return ArchiverResult::failure(
            QStringLiteral("The archive cannot be written: %1.").arg(systemError()));
    return {};
}

} // namespace

// Writes entries in the order given. The first failure returns at once and leaves what was already
// written in the file.
ArchiverResult writeLha(int fd, const std::vector<SourceEntry>& entries,
                        const Lh5Settings& settings) {
    ArchiveOutput out(fd);
    for (const SourceEntry& source : entries) {
        HeaderFields fields;
        fields.mtime = source.mtime;
        switch (source.kind) {
        case SourceEntry::Folder:
            fields.folder = source.storedName;
            // The whole stored name goes to the folder field and the name stays empty, so the
            // header has no name extension.
            fields.mode = std::uint16_t(S_IFDIR | (source.mode & 07777));
            break;
        case SourceEntry::Link:
            // Split as one path, as LHA on Unix does: the target's own
            // folders go to the folder field.
            splitName(source.storedName + '|' + source.linkTarget, fields.folder, fields.name);
            fields.mode = std::uint16_t(S_IFLNK | 0777);
            break;
        case SourceEntry::File:
            splitName(source.storedName, fields.folder, fields.name);
            fields.mode = std::uint16_t(S_IFREG | (source.mode & 07777));
            break;
        }
        // Folders and links keep method -lhd-, zero sizes and CRC 0, and carry no data.
        if (source.kind != SourceEntry::File) {
            if (!out.write(levelTwoHeader(fields)))
                return ArchiverResult::failure(
                    QStringLiteral("The archive cannot be written: %1.").arg(systemError()));
            continue;
        }
        ArchiverResult result = writeFile(out, source, fields, settings);
        if (!result.ok)
            return result;
    }
    const char end = 0;
    // A single zero byte ends the archive, and flush pushes the last buffered bytes to the file.
    if (!out.write(&end, 1) || !out.flush())
        return ArchiverResult::failure(
            QStringLiteral("The archive cannot be written: %1.").arg(systemError()));
    return {};
}
