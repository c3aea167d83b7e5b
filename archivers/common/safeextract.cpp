/*
 * Extracts an archive in two passes through libarchive. planEntries reads every header and builds
 * a list of PlannedEntry values, or a refusal. existingNames checks that plan against what already
 * exists in the target folder. Only then is the archive opened again, and Writer creates the
 * entries in the same order, pairing each plan entry with the next header by position. Every write
 * goes through descriptors opened relative to the target without following links, and each file is
 * written under a random temporary name and then moved into place without replacing anything.
 */
#include "common/safeextract.h"

#include "common/uniquefd.h"

#include <QHash>
#include <QStringList>

#include <archive.h>
#include <archive_entry.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <vector>

namespace {

// clashMessage names at most this many clashing entries and shows the rest as ", ...".
constexpr int maxNamesShown = 5;

QString display(const QByteArray& name) {
    return QString::fromUtf8(name);
}

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// One header that passed every check, holding all the second pass needs to create the entry.
struct PlannedEntry {
    enum Kind { File, Folder, Link };
    Kind kind = File;
    QByteArrayList components; // below the target, never empty
    QByteArray linkTarget;
    mode_t mode = 0;
    std::int64_t mtime = 0;
    bool skip = false; // a name that names the target itself ("./")

    QByteArray name() const { return components.join('/'); }
};

// Lets ReadArchive free the reader on every return path.
struct ArchiveDeleter {
    void operator()(struct archive* a) const { archive_read_free(a); }
};
using ReadArchive = std::unique_ptr<struct archive, ArchiveDeleter>;

// Falls back to a fixed text when there is no reader or libarchive gives no message.
QString archiveError(struct archive* a) {
    const char* text = a ? archive_error_string(a) : nullptr;
    return text ? QString::fromLocal8Bit(text) : QStringLiteral("the archive is damaged");
}

// The archive opened for reading; nothing, with `error` set, when it cannot be.
ReadArchive openArchive(EnableArchiveFormat enableFormat, const char* options,
                        const QByteArray& hostArchive, QString& error) {
    ReadArchive a(archive_read_new());
    if (!a) {
        error = QStringLiteral("out of memory");
        return {};
    }
    // The callback enables the one format to read. Options, when given, are applied before the
    // file is opened.
    enableFormat(a.get());
    if (options)
        archive_read_set_options(a.get(), options);
    // The archive file is read in 256 KiB blocks.
    if (archive_read_open_filename(a.get(), hostArchive.constData(), 256 * 1024) != ARCHIVE_OK) {
        error = archiveError(a.get());
        return {};
    }
    return a;
}

// The stored name as components below the target; empty with `error` set
// when the name leaves it. "\" counts as a separator too, as archives made on
// the device's kind of system use it.
QByteArrayList componentsOf(const QByteArray& name, QString& error) {
    // Empty and "." parts are dropped. For example, "a\b/./c//d" becomes [a, b, c, d], while
    // "x/../y" is refused even though it would land inside the target.
    QByteArray unified = name;
    unified.replace('\\', '/');
    if (unified.startsWith('/')) {
        error = QStringLiteral("has an absolute path");
        return {};
    }
    QByteArrayList components;
    for (const QByteArray& part : unified.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..") {
            error = QStringLiteral("has a \"..\" component");
            return {};
        }
        // The drive-letter form counts as absolute only as the first component: "C:/x" is refused,
        // but "dir/C:" is an ordinary name.
        if (components.isEmpty() && part.size() == 2 && part[1] == ':' &&
            std::isalpha(static_cast<unsigned char>(part[0]))) {
            error = QStringLiteral("has an absolute path");
            return {};
        }
        components.append(part);
    }
    return components;
}

// True when a link stored at `components` with `target` stays inside the
// target folder, read as its own system would resolve it.
bool linkStaysInside(const QByteArrayList& components, const QByteArray& target) {
    // An empty target, or one that starts with a slash or backslash, counts as leaving the target
    // folder.
    if (target.isEmpty() || target.startsWith('/') || target.startsWith('\\'))
        return false;
    // depth counts folder levels below the target. For a link "a/b/l", depth starts at 2. The
    // target "../../x" steps 1, 0, 1 and stays inside; "../../../x" reaches -1 and is refused. A
    // target that leaves and later comes back is refused too, because depth is checked at each
    // "..".
    qsizetype depth = components.size() - 1; // the folder holding the link
    QByteArray unified = target;
    unified.replace('\\', '/');
    for (const QByteArray& part : unified.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..") {
            if (--depth < 0)
                return false;
        } else {
            ++depth;
        }
    }
    return true;
}

QString refusal(const QByteArray& name, const QString& why) {
    return QStringLiteral("The archive entry '%1' %2. Nothing was extracted.")
        .arg(display(name), why);
}

// What the first pass learns: the entries in archive order, or why nothing
// may be extracted.
struct Plan {
    std::vector<PlannedEntry> entries;
    ArchiverResult result;
    bool headerUnreadable = false; // as opposed to an entry refused
};

// Reads every header once, without extracting anything. It stops at the first entry that breaks a
// rule and reports that entry.
Plan planEntries(EnableArchiveFormat enableFormat, const char* options,
                 const QByteArray& hostArchive) {
    Plan plan;
    QString error;
    ReadArchive a = openArchive(enableFormat, options, hostArchive, error);
    if (!a) {
        plan.result =
            ArchiverResult::failure(QStringLiteral("The archive cannot be read: %1.").arg(error));
        return plan;
    }
    // Each path claimed so far, mapped to its kind, including folders implied only by deeper
    // names.
    QHash<QByteArray, PlannedEntry::Kind> seen;
    for (;;) {
        struct archive_entry* header = nullptr;
        const int status = archive_read_next_header(a.get(), &header);
        if (status == ARCHIVE_EOF)
            break;
        // Only results below ARCHIVE_WARN end the pass; a header that comes with a warning is
        // still used. headerUnreadable lets extractArchive try again with the fallback options.
        if (status < ARCHIVE_WARN) {
            plan.headerUnreadable = true;
            plan.result = ArchiverResult::failure(
                QStringLiteral("The archive is damaged: %1. Nothing was extracted.")
                    .arg(archiveError(a.get())));
            return plan;
        }
        // The name in the host character set is preferred; the UTF-8 form is the second choice.
        const char* rawName = archive_entry_pathname(header);
        if (!rawName)
            rawName = archive_entry_pathname_utf8(header);
        if (!rawName) {
            plan.result = ArchiverResult::failure(
                QStringLiteral("An archive entry has a name that cannot be read. Nothing was "
                               "extracted."));
            return plan;
        }
        const QByteArray name(rawName);
        PlannedEntry entry;
        QString why;
        entry.components = componentsOf(name, why);
        if (!why.isEmpty()) {
            plan.result = ArchiverResult::failure(refusal(name, why));
            return plan;
        }
        entry.mode = archive_entry_perm(header);
        entry.mtime = archive_entry_mtime(header);
        const mode_t type = archive_entry_filetype(header);
        // Hard links are refused before the type is looked at, whatever type the header reports.
        if (archive_entry_hardlink(header)) {
            plan.result = ArchiverResult::failure(refusal(name, QStringLiteral("is a hard link")));
            return plan;
        }
        if (type == AE_IFDIR) {
            entry.kind = PlannedEntry::Folder;
        } else if (type == AE_IFLNK) {
            entry.kind = PlannedEntry::Link;
            const char* target = archive_entry_symlink(header);
            // A link without a target gets an empty one, which linkStaysInside refuses.
            entry.linkTarget = target ? QByteArray(target) : QByteArray();
            if (!linkStaysInside(entry.components, entry.linkTarget)) {
                plan.result = ArchiverResult::failure(
                    refusal(name, QStringLiteral("is a link pointing outside the extraction "
                                                 "folder ('%1')")
                                      .arg(display(entry.linkTarget))));
                return plan;
            }
        } else if (type != AE_IFREG) {
            plan.result = ArchiverResult::failure(
                refusal(name, QStringLiteral("is neither a file, a folder nor a link")));
            return plan;
        }
        // Names such as "." or "./" reduce to no components. A folder so named is kept, marked
        // skip, so the plan stays aligned with the headers in the second pass; any other kind with
        // such a name is refused.
        if (entry.components.isEmpty()) {
            if (entry.kind != PlannedEntry::Folder) {
                plan.result = ArchiverResult::failure(refusal(name, QStringLiteral("has no name")));
                return plan;
            }
            entry.skip = true;
            plan.entries.push_back(entry);
            continue;
        }
        // Every folder on the way must be a folder of the archive, never
        // one of its files or links.
        QByteArray path;
        // For "a/b/c" this checks "a", then "a/b". Either one is refused if it was already
        // recorded as a file or link; otherwise each is recorded as a folder.
        for (qsizetype i = 0; i + 1 < entry.components.size(); ++i) {
            path += (i ? "/" : "") + entry.components[i];
            const auto known = seen.constFind(path);
            if (known != seen.cend() && *known != PlannedEntry::Folder) {
                plan.result = ArchiverResult::failure(refusal(
                    name,
                    QStringLiteral("would be written through the entry '%1'").arg(display(path))));
                return plan;
            }
            seen.insert(path, PlannedEntry::Folder);
        }
        const QByteArray full = entry.name();
        const auto known = seen.constFind(full);
        // A folder named twice is allowed and merged. Any other repeat, such as two files, or a
        // file and a folder with the same name, is refused.
        if (known != seen.cend() &&
            (*known != PlannedEntry::Folder || entry.kind != PlannedEntry::Folder)) {
            plan.result =
                ArchiverResult::failure(refusal(name, QStringLiteral("is held more than once")));
            return plan;
        }
        seen.insert(full, entry.kind);
        plan.entries.push_back(entry);
    }
    return plan;
}

// The folder at `components` below `target`, each step opened without
// following a link; created where missing when `create` is set. Invalid
// with errno set when a step is no folder (or a link).
UniqueFd openFolder(int target, const QByteArrayList& components, qsizetype count, bool create) {
    // Starts from a duplicate of `target`, so the descriptor returned is the caller's own to
    // close. With `count` 0 it is just that duplicate.
    UniqueFd current(::fcntl(target, F_DUPFD_CLOEXEC, 0));
    for (qsizetype i = 0; i < count && current.valid(); ++i) {
        const QByteArray& part = components[i];
        // EEXIST is accepted here. The openat below checks the step, and O_DIRECTORY with
        // O_NOFOLLOW makes it fail on a file or a link.
        if (create && ::mkdirat(current.get(), part.constData(), 0755) != 0 && errno != EEXIST)
            return {};
        current = UniqueFd(::openat(current.get(), part.constData(),
                                    O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    return current;
}

// The names that already exist in the target where the archive would put
// something other than a folder into an existing folder.
QByteArrayList existingNames(int target, const std::vector<PlannedEntry>& entries) {
    QByteArrayList clashes;
    for (const PlannedEntry& entry : entries) {
        if (entry.skip)
            continue;
        const qsizetype parents = entry.components.size() - 1;
        UniqueFd folder = openFolder(target, entry.components, parents, false);
        if (!folder.valid()) {
            // A missing folder on the way means nothing below it can exist either, so there is no
            // clash.
            if (errno == ENOENT)
                continue; // nothing there yet on the way
            // A file or link stands where a folder of the archive goes.
            QByteArray path;
            // Stops at the first step that exists and is not a folder, so `path` names the
            // blocker. For example, it gives "a" when "a" is a file and the entry is "a/b/c".
            for (qsizetype i = 0; i < parents; ++i) {
                path += (i ? "/" : "") + entry.components[i];
                struct stat st;
                if (::fstatat(target, path.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                    !S_ISDIR(st.st_mode))
                    break;
            }
            clashes.append(path);
            continue;
        }
        struct stat st;
        if (::fstatat(folder.get(), entry.components.last().constData(), &st,
                      AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // An existing folder where the archive also has a folder is merged, not counted as a
        // clash.
        if (entry.kind == PlannedEntry::Folder && S_ISDIR(st.st_mode))
            continue;
        clashes.append(entry.name());
    }
    // Drops repeats but keeps first-seen order, so a single blocking file reported by many entries
    // is listed once.
    QByteArrayList unique;
    for (const QByteArray& clash : clashes) {
        if (!unique.contains(clash))
            unique.append(clash);
    }
    return unique;
}

QString clashMessage(const QByteArrayList& clashes) {
    QStringList shown;
    for (qsizetype i = 0; i < clashes.size() && i < maxNamesShown; ++i)
        shown.append(QLatin1Char('\'') + display(clashes[i]) + QLatin1Char('\''));
    // One clash is quoted alone. Several show their count, the first maxNamesShown names, and ",
    // ..." when there are more.
    QString text =
        clashes.size() == 1
            ? QStringLiteral("%1 already exists in the extraction folder.").arg(shown[0])
            : QStringLiteral("%1 entries already exist in the extraction folder: %2%3.")
                  .arg(clashes.size())
                  .arg(shown.join(QStringLiteral(", ")),
                       clashes.size() > maxNamesShown ? QStringLiteral(", ...") : QString());
    return text + QStringLiteral(" Nothing was extracted; existing files are never replaced.");
}

QByteArray temporaryName() {
    // The engine is seeded once per thread. Each call gives 64 random bits as 16 hex digits behind
    // a dot prefix.
    static thread_local std::mt19937_64 random{std::random_device{}()};
    char text[40];
    std::snprintf(text, sizeof text, ".tolvane-extract-%016llx",
                  static_cast<unsigned long long>(random()));
    return text;
}

// Moves the finished file into its place, failing when the name exists.
bool placeWithoutReplacing(int folder, const QByteArray& from, const QByteArray& to) {
    // RENAME_NOREPLACE fails with EEXIST when the target name exists.
    if (::renameat2(folder, from.constData(), folder, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // Only EINVAL and ENOSYS, meaning the flag is not supported, lead to the fallback. EEXIST and
    // every other error count as failure.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without the no-replace rename: a hard link fails on an existing name too.
    if (::linkat(folder, from.constData(), folder, to.constData(), 0) != 0)
        return false;
    ::unlinkat(folder, from.constData(), 0);
    return true;
}

// Creates plan entries in archive order. A file's bytes are read from the header the caller has
// just moved to.
class Writer {
public:
    Writer(struct archive* a, int target) : m_archive(a), m_target(target) {}

    ArchiverResult write(const PlannedEntry& entry) {
        const qsizetype parents = entry.components.size() - 1;
        // Missing parent folders are created with mode 0755, and each step is opened without
        // following links.
        UniqueFd folder = openFolder(m_target, entry.components, parents, true);
        if (!folder.valid())
            return failed(entry, systemError(errno));
        const QByteArray& leaf = entry.components.last();
        switch (entry.kind) {
        case PlannedEntry::Folder:
            // 0700 is added so the owner can always enter and write into the folder for the
            // entries that follow; a stored mode of 0555, for example, becomes 0755.
            if (::mkdirat(folder.get(), leaf.constData(), (entry.mode & 0777) | 0700) != 0) {
                const int error = errno;
                struct stat st;
                // An existing real folder of that name is merged. A file or link already standing
                // there fails with the mkdirat error.
                if (error != EEXIST ||
                    ::fstatat(folder.get(), leaf.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
                    !S_ISDIR(st.st_mode))
                    return failed(entry, systemError(error));
            }
            return {};
        case PlannedEntry::Link:
            // symlinkat fails when the name already exists, so links never replace anything
            // either.
            if (::symlinkat(entry.linkTarget.constData(), folder.get(), leaf.constData()) != 0)
                return failed(entry, systemError(errno));
            return {};
        case PlannedEntry::File:
            return writeFile(entry, folder.get(), leaf);
        }
        return {};
    }

private:
    ArchiverResult writeFile(const PlannedEntry& entry, int folder, const QByteArray& leaf) {
        const QByteArray temporary = temporaryName();
        // A random name with O_EXCL never opens or truncates an existing file.
        UniqueFd file(::openat(folder, temporary.constData(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!file.valid())
            return failed(entry, systemError(errno));
        // Closes the file and removes the temporary name before reporting `why`.
        const auto discard = [&](const QString& why) {
            file.reset();
            ::unlinkat(folder, temporary.constData(), 0);
            return failed(entry, why);
        };
        for (;;) {
            // Returns the current entry's bytes; 0 marks the end of the entry.
            const la_ssize_t got = archive_read_data(m_archive, m_buffer.data(), m_buffer.size());
            if (got < 0)
                return discard(archiveError(m_archive));
            if (got == 0)
                break;
            const char* at = m_buffer.data();
            la_ssize_t left = got;
            // Short writes are continued from where they stopped, and EINTR is retried.
            while (left > 0) {
                const ssize_t written = ::write(file.get(), at, size_t(left));
                if (written < 0) {
                    if (errno == EINTR)
                        continue;
                    return discard(systemError(errno));
                }
                at += written;
                left -= written;
            }
        }
        // Only permission bits are kept. A stored mode of 0 becomes 0644, and owner read and write
        // are always added, so 0444 becomes 0644.
        mode_t mode = entry.mode & 0777;
        if (mode == 0)
            mode = 0644;
        ::fchmod(file.get(), mode | S_IRUSR | S_IWUSR);
        // The access time is left alone (UTIME_OMIT); the modification time becomes the stored
        // seconds.
        const struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(entry.mtime), 0}};
        ::futimens(file.get(), times);
        // The close result is checked so a late write error is caught. In both branches release
        // then drops the closed number so UniqueFd does not close it again.
        if (::close(file.get()) != 0) {
            const int error = errno;
            (void)file.release();
            ::unlinkat(folder, temporary.constData(), 0);
            return failed(entry, systemError(error));
        }
        (void)file.release();
        // The file moves to its final name only after it closed cleanly. Otherwise the temporary
        // file is removed and the placing error is reported.
        if (!placeWithoutReplacing(folder, temporary, leaf)) {
            const int error = errno;
            ::unlinkat(folder, temporary.constData(), 0);
            return failed(entry, systemError(error));
        }
        return {};
    }

    static ArchiverResult failed(const PlannedEntry& entry, const QString& why) {
        return ArchiverResult::failure(
            QStringLiteral("'%1' could not be extracted: %2. The entries before it were "
                           "extracted; extraction stopped there.")
                .arg(display(entry.name()), why));
    }

    struct archive* m_archive;
    int m_target;
    // One read buffer, reused for every file.
    std::vector<char> m_buffer = std::vector<char>(256 * 1024);
};

} // namespace

ArchiverResult extractArchive(EnableArchiveFormat enableFormat, const char* fallbackOptions,
                              const QByteArray& hostArchive, const QByteArray& hostTarget) {
    // An empty host target stands for the root folder.
    const QByteArray targetPath = hostTarget.isEmpty() ? QByteArray("/") : hostTarget;
    UniqueFd target(::open(targetPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!target.valid())
        return ArchiverResult::failure(
            QStringLiteral("The extraction folder cannot be opened: %1.").arg(systemError(errno)));

    const char* options = nullptr;
    // The first plan is made without options. Only when a header could not be read and fallback
    // options exist is the archive planned again, and that second plan is kept only if it
    // succeeds; otherwise the first error is reported.
    Plan plan = planEntries(enableFormat, options, hostArchive);
    if (!plan.result.ok && plan.headerUnreadable && fallbackOptions) {
        Plan second = planEntries(enableFormat, fallbackOptions, hostArchive);
        if (second.result.ok) {
            plan = std::move(second);
            options = fallbackOptions;
        }
    }
    if (!plan.result.ok)
        return plan.result;
    // Clashes are checked before anything is written, so a refusal leaves the target unchanged.
    const QByteArrayList clashes = existingNames(target.get(), plan.entries);
    if (!clashes.isEmpty())
        return ArchiverResult::failure(clashMessage(clashes));

    QString error;
    // The archive is reopened with the same options that produced the plan, so the headers come
    // out the same way.
    ReadArchive a = openArchive(enableFormat, options, hostArchive, error);
    if (!a)
        return ArchiverResult::failure(
            QStringLiteral("The archive cannot be read: %1.").arg(error));
    Writer writer(a.get(), target.get());
    for (const PlannedEntry& entry : plan.entries) {
        struct archive_entry* header = nullptr;
        // Each plan entry uses up exactly one header, skipped ones included, which keeps the
        // reader on the matching entry's data.
        if (archive_read_next_header(a.get(), &header) < ARCHIVE_WARN)
            return ArchiverResult::failure(
                QStringLiteral("The archive is damaged: %1.").arg(archiveError(a.get())));
        if (entry.skip)
            continue;
        ArchiverResult written = writer.write(entry);
        if (!written.ok)
            return written;
    }
    return {};
}
