/*
 * Writes a list of walked source entries as a deflate-compressed ZIP stream onto an already-open
 * descriptor through libarchive. writeZip sets up the writer in a fixed order (format, options,
 * padding, open), then for each entry fills one reused header, writes it and, for regular files
 * only, streams the file's bytes through writeFileData using one shared 1 MiB buffer. The first
 * failing step ends the whole write with a message naming the entry or quoting libarchive's error
 * text, and close finishes the archive.
 */
#include "zip/zipwriter.h"

#include "common/uniquefd.h"

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

namespace {

// These deleters let unique_ptr free the libarchive writer and header on every early return from
// writeZip.
struct WriteDeleter {
    void operator()(struct archive* a) const { archive_write_free(a); }
};
struct EntryDeleter {
    void operator()(struct archive_entry* e) const { archive_entry_free(e); }
};

// Stored names go in as UTF-8 (see the hdrcharset option), so messages decode them the same way.
QString display(const QByteArray& name) {
    return QString::fromUtf8(name);
}

// libarchive may have no error text; a generic phrase keeps the message readable.
QString archiveError(struct archive* a) {
    const char* text = archive_error_string(a);
    return text ? QString::fromLocal8Bit(text) : QStringLiteral("write error");
}

// Streams exactly source.size bytes of the file into the entry whose header was just written,
// reusing the caller's buffer so no memory is allocated per file.
ArchiverResult writeFileData(struct archive* a, const SourceEntry& source,
                             std::vector<char>& buffer) {
    // O_NOFOLLOW makes the open fail when the path's last part is a symbolic link, so such a file
    // is reported as unreadable, not followed.
    UniqueFd file(::open(source.hostPath.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!file.valid())
        return ArchiverResult::failure(
            QStringLiteral("Cannot read '%1': %2.")
                .arg(display(source.storedName), QString::fromLocal8Bit(std::strerror(errno))));
    // Each read asks for at most what is left, so a file that grew is cut at the announced size;
    // with the 1 MiB buffer a 2.5 MiB file takes reads of 1 MiB, 1 MiB and 0.5 MiB.
    std::uint64_t left = source.size; // the size the header announced
    while (left > 0) {
        const ssize_t got =
            ::read(file.get(), buffer.data(), std::min<std::uint64_t>(buffer.size(), left));
        // A read interrupted by a signal is simply retried.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return ArchiverResult::failure(
                QStringLiteral("Cannot read '%1': %2.")
                    .arg(display(source.storedName), QString::fromLocal8Bit(std::strerror(errno))));
        // End of file before the count reaches zero means the file shrank after its size went into
        // the header, so the entry cannot be completed.
        if (got == 0)
            return ArchiverResult::failure(
                QStringLiteral("'%1' became shorter while it was compressed.")
                    .arg(display(source.storedName)));
        if (archive_write_data(a, buffer.data(), size_t(got)) < 0)
            return ArchiverResult::failure(archiveError(a));
        left -= std::uint64_t(got);
    }
    return {};
}

} // namespace

ArchiverResult writeZip(int fd, const std::vector<SourceEntry>& entries) {
    std::unique_ptr<struct archive, WriteDeleter> a(archive_write_new());
    if (!a || archive_write_set_format_zip(a.get()) != ARCHIVE_OK)
        return ArchiverResult::failure(QStringLiteral("The ZIP writer cannot be started."));
    // Names go in as UTF-8 and are marked so.
    archive_write_set_options(a.get(), "zip:compression=deflate,zip:compression-level=6,"
                                       "zip:hdrcharset=UTF-8");
    // With 1 byte per last block libarchive adds no padding, so the output ends right where the
    // ZIP data ends.
    archive_write_set_bytes_in_last_block(a.get(), 1);
    if (archive_write_open_fd(a.get(), fd) != ARCHIVE_OK)
        return ArchiverResult::failure(archiveError(a.get()));

    // 1 << 20 = 1,048,576 bytes, allocated once and shared by every file.
    std::vector<char> buffer(1 << 20);
    std::unique_ptr<struct archive_entry, EntryDeleter> header(archive_entry_new());
    for (const SourceEntry& source : entries) {
        // Clearing resets the reused header, so a previous file's size or link target does not
        // carry over into this entry.
        archive_entry_clear(header.get());
        archive_entry_copy_pathname(header.get(), source.storedName.constData());
        archive_entry_set_mtime(header.get(), time_t(source.mtime), 0);
        switch (source.kind) {
        case SourceEntry::Folder:
            archive_entry_set_filetype(header.get(), AE_IFDIR);
            // The mask keeps the permission bits plus setuid, setgid and sticky, dropping any
            // file-type bits in mode.
            archive_entry_set_perm(header.get(), source.mode & 07777);
            break;
        case SourceEntry::Link:
            archive_entry_set_filetype(header.get(), AE_IFLNK);
            archive_entry_set_perm(header.get(), 0777);
            archive_entry_copy_symlink(header.get(), source.linkTarget.constData());
            break;
        case SourceEntry::File:
            archive_entry_set_filetype(header.get(), AE_IFREG);
            archive_entry_set_perm(header.get(), source.mode & 07777);
            // Only regular files get a size; folders and links carry no data.
            archive_entry_set_size(header.get(), la_int64_t(source.size));
            break;
        }
        // ARCHIVE_WARN is accepted; only ARCHIVE_FAILED and ARCHIVE_FATAL, which compare lower,
        // stop the write.
        if (archive_write_header(a.get(), header.get()) < ARCHIVE_WARN)
            return ArchiverResult::failure(
                QStringLiteral("'%1' cannot be stored: %2.")
                    .arg(display(source.storedName), archiveError(a.get())));
        if (source.kind == SourceEntry::File) {
            ArchiverResult data = writeFileData(a.get(), source, buffer);
            if (!data.ok)
                return data;
        }
    }
    // Close writes out what the writer still holds; the archive is complete only if this succeeds.
    if (archive_write_close(a.get()) != ARCHIVE_OK)
        return ArchiverResult::failure(
            QStringLiteral("The archive cannot be written: %1.").arg(archiveError(a.get())));
    return {};
}
