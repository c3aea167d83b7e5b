/*
 * Loads a format's library for one call, resolves its entry point, runs the command line and turns
 * the outcome into a status with a message. The library is held by a unique_ptr, so it is released
 * on every return path.
 */
#include "archive/archivercall.h"

#include "archive/archiveformat.h"
#include "archiverabi.h"
#include "platform/library.h"

#include <array>

namespace {

// The size is in bytes, so the array holds half as many UTF-16 units.
constexpr std::uint32_t outputBytes = 2048;

} // namespace

ArchiverCall callArchiver(const ArchiveFormat& format, const QString& commandLine) {
    const std::unique_ptr<Library> library = Library::load(format.library);
    if (!library)
        return {ArchiverCall::Missing, format.missingMessage};
    const auto entry = reinterpret_cast<ArchiverEntryPoint>(library->resolve(format.entryPoint));
    // A library without its entry point did nothing: that is no success.
    if (!entry)
        return {ArchiverCall::Failed,
                QStringLiteral("%1 has no entry point %2.")
                    .arg(format.library.toUpper(), QLatin1String(format.entryPoint))};
    std::array<char16_t, outputBytes / sizeof(char16_t)> output{};
    const int result = entry(nullptr, reinterpret_cast<const char16_t*>(commandLine.utf16()),
                             output.data(), outputBytes);
    // A zero result is success and returns a default Done call with no message.
    if (result == 0)
        return {};
    output.back() = u'\0'; // whatever the library wrote, the text ends in the buffer
    QString message = QString::fromUtf16(output.data());
    // When the library wrote no text, the message names the library and its result code instead.
    if (message.isEmpty())
        message =
            QStringLiteral("%1 reported failure %2.").arg(format.library.toUpper()).arg(result);
    return {ArchiverCall::Failed, message};
}
