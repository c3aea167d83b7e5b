/*
 * Runs one archiver command for an entry point: runArchiver parses the UTF-16 command line, sends
 * the command word "a" to compress or "e" to extract, and turns any failure into a message in the
 * caller's buffer, returning 0 on success and 1 otherwise. Both commands first map every device
 * path to host bytes and stop at the first path that cannot be mapped. compress gathers entries
 * with collectSources, has the format write them to a temporary file beside the archive and
 * renames that file into place. extract hands the host paths to extractArchive together with the
 * format's reader settings.
 */
#include "common/archiverrun.h"

#include "common/commandline.h"
#include "common/outputmessage.h"
#include "common/uniquefd.h"
#include "platform/devicepath.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>

namespace {

// Names are handed to libarchive as host bytes: this thread reads them as
// UTF-8 for the length of the call, whatever the program's locale is.
class Utf8ThreadLocale {
public:
    // The locale is installed only for the calling thread. When "C.UTF-8" cannot be created,
    // m_locale stays null and the thread keeps whatever locale it already had.
    Utf8ThreadLocale() : m_locale(::newlocale(LC_ALL_MASK, "C.UTF-8", nullptr)) {
        if (m_locale)
            m_previous = ::uselocale(m_locale);
    }
    // Puts back the thread's previous locale before freeing the one this object installed. Nothing
    // happens when the constructor installed none.
    ~Utf8ThreadLocale() {
        if (m_locale) {
            ::uselocale(m_previous);
            ::freelocale(m_locale);
        }
    }
    // A copy would free the same locale handle a second time in its destructor.
    Utf8ThreadLocale(const Utf8ThreadLocale&) = delete;
    Utf8ThreadLocale& operator=(const Utf8ThreadLocale&) = delete;

private:
    locale_t m_locale;
    // Stays LC_GLOBAL_LOCALE unless the constructor records what uselocale returned.
    locale_t m_previous = LC_GLOBAL_LOCALE;
};

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// A folder given with its trailing backslash, as the command lines have it.
QString withoutTrailingBackslash(const QString& folder) {
    // "base\" becomes "base"; a folder given without the trailing backslash passes unchanged.
    return folder.endsWith(u'\\') ? folder.chopped(1) : folder;
}

// On success fills `host` and returns an ok result. On failure `host` is left as it was, and the
// message quotes the device path as given.
ArchiverResult hostPathOf(const QString& devicePath, QByteArray& host) {
    const auto mapped = DevicePath::toHostBytes(devicePath);
    if (!mapped)
        return ArchiverResult::failure(QStringLiteral("'%1' is not a valid path.").arg(devicePath));
    host = *mapped;
    return {};
}

// The arguments are the archive, the base folder, then at least one item, so fewer than three
// leaves nothing to add.
ArchiverResult compress(const ArchiverFormat& format, const QStringList& arguments) {
    if (arguments.size() < 3)
        return ArchiverResult::failure(QStringLiteral("Nothing to compress."));
    QByteArray hostArchive, hostBase;
    ArchiverResult result = hostPathOf(arguments[0], hostArchive);
    if (result.ok)
        result = hostPathOf(withoutTrailingBackslash(arguments[1]), hostBase);
    std::vector<QByteArray> items;
    // The loop ends at the first item that cannot be mapped, and `result` then carries that item's
    // message.
    for (qsizetype i = 2; i < arguments.size() && result.ok; ++i) {
        QString item = arguments[i];
        // "folder\*" is cut down to "folder", so the folder itself is handed to collectSources,
        // which walks into its contents.
        if (item.endsWith(QStringLiteral("\\*")))
            item.chop(2);
        items.emplace_back();
        result = hostPathOf(item, items.back());
    }
    if (!result.ok)
        return result;

    SourceWalk walk = collectSources(hostBase, items);
    if (!walk.result.ok)
        return walk.result;
    if (walk.entries.empty())
        return ArchiverResult::failure(QStringLiteral("Nothing to compress."));

    // mkostemp replaces the six X's with a unique suffix, so the temporary file sits in the
    // archive's own folder and never takes the archive's name.
    QByteArray temporary = hostArchive + ".XXXXXX";
    UniqueFd file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.valid())
        return ArchiverResult::failure(
            QStringLiteral("The archive cannot be created: %1.").arg(systemError(errno)));
    // The format writes the whole archive through the open descriptor. The temporary file is
    // created with mode 0600, and only a successful write widens it to 0644.
    result = format.write(file.get(), walk.entries);
    if (result.ok) {
        ::fchmod(file.get(), 0644);
        // The close result is checked because write errors can first show at close. release hands
        // over the descriptor so UniqueFd does not close it a second time.
        if (::close(file.release()) != 0)
            result = ArchiverResult::failure(
                QStringLiteral("The archive cannot be written: %1.").arg(systemError(errno)));
    }
    // The rename happens only after the archive was fully written. It replaces any existing
    // archive of that name in one step.
    if (result.ok && ::rename(temporary.constData(), hostArchive.constData()) != 0)
        result = ArchiverResult::failure(
            QStringLiteral("The archive cannot be put in its place: %1.").arg(systemError(errno)));
    // On any failure after creation the temporary file is removed. A descriptor UniqueFd still
    // holds is closed when the function returns.
    if (!result.ok) {
        ::unlink(temporary.constData());
        return result;
    }
    // Sockets, devices and other such entries were left out by the walk. The archive stays in
    // place, but the command still reports failure and names them.
    if (!walk.leftOut.isEmpty())
        return ArchiverResult::failure(
            QStringLiteral("The archive was created without these entries, which are neither "
                           "files, folders nor links: %1.")
                .arg(walk.leftOut.join(QStringLiteral(", "))));
    return {};
}

ArchiverResult extract(const ArchiverFormat& format, const QStringList& arguments) {
    // Exactly two arguments: the archive and the target folder.
    if (arguments.size() != 2)
        return ArchiverResult::failure(
            QStringLiteral("Extracting takes an archive and a target folder."));
    QByteArray hostArchive, hostTarget;
    ArchiverResult result = hostPathOf(arguments[0], hostArchive);
    if (result.ok)
        result = hostPathOf(withoutTrailingBackslash(arguments[1]), hostTarget);
    if (!result.ok)
        return result;
    // The format's fallback reader options are passed on for archives whose headers the default
    // reader cannot read.
    return extractArchive(format.enableReading, format.fallbackReadOptions, hostArchive,
                          hostTarget);
}

} // namespace

// Returns 0 without touching `output` on success. Otherwise it returns 1 and writes the reason
// into `output`.
int runArchiver(const ArchiverFormat& format, const char16_t* commandLine, char16_t* output,
                std::uint32_t outputBytes) {
    if (!commandLine) {
        writeOutputMessage(output, outputBytes, QStringLiteral("No command line."));
        return 1;
    }
    // The UTF-8 locale must be in force before compress or extract makes any libarchive call, and
    // stays in force until this function returns.
    Utf8ThreadLocale utf8;
    // Called on every run, before any device path is mapped.
    DevicePath::resetHostRoot();
    ArchiverResult result;
    const auto line = parseArchiverCommandLine(QStringView(commandLine));
    if (!line)
        result = ArchiverResult::failure(QStringLiteral("The command line cannot be read."));
    else if (line->command.compare(QLatin1String("a"), Qt::CaseInsensitive) == 0)
        result = compress(format, line->arguments);
    else if (line->command.compare(QLatin1String("e"), Qt::CaseInsensitive) == 0)
        result = extract(format, line->arguments);
    else
        result =
            ArchiverResult::failure(QStringLiteral("Unknown command '%1'.").arg(line->command));
    // A successful command leaves the output buffer untouched.
    if (result.ok)
        return 0;
    writeOutputMessage(output, outputBytes, result.message);
    return 1;
}
