#include "properties/shortcutretarget.h"

#include "platform/devicefileops.h"
#include "platform/devicefs.h"
#include "platform/devicepath.h"
#include "platform/shortcutfile.h"

#include <optional>

namespace {

constexpr int spareNameAttempts = 100;

// Writes a shortcut under the first free hidden name in `folder`; nothing
// when none could be written (a partly written one is removed).
std::optional<QString> writeBeside(const QString& folder, const QString& target) {
    for (int attempt = 1; attempt <= spareNameAttempts; ++attempt) {
        const QString spare = DevicePath::join(folder, QStringLiteral(".~lnk%1").arg(attempt));
        if (DeviceFs::entryType(spare) != DeviceFs::EntryType::Missing)
            continue;
        if (ShortcutFile::create(spare, target))
            return spare;
        DeviceFs::deleteFile(spare);
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

bool RetargetShortcut(const QString& path, const QString& target) {
    std::uint32_t attributes = DeviceFs::attributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    // A leading dot hides the shortcut by its name, which the new one takes over.
    if (DevicePath::lastComponent(path).startsWith(QLatin1Char('.')))
        attributes &= ~FILE_ATTRIBUTE_HIDDEN;

    const auto spare = writeBeside(DevicePath::parentOf(path), target);
    if (!spare)
        return false;
    if (DeviceFs::setAttributes(*spare, attributes) &&
        DeviceFs::moveEntry(*spare, path, true) == DeviceFs::CopyResult::Done)
        return true;
    DeviceFs::deleteFile(*spare);
    return false;
}
