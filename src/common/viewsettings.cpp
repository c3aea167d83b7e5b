/*
 * Converts the view and icon blocks to and from their stored byte images, and loads and saves the
 * folder view's values under the settings key. Both blocks go through blockBytes, which bit-casts
 * the struct to an array of 32-bit fields and writes them little-endian. They also go through
 * replaceBlockStart, which lays stored bytes over the block's current image, so a short stored
 * block keeps the block's trailing fields. The user paths are stored as a count followed by one
 * numbered string per path.
 */
#include "common/viewsettings.h"

#include "common/appsettings.h"
#include "common/settingsvalues.h"
#include "platform/registry.h"

#include <QtEndian>

#include <array>
#include <bit>
#include <cstring>

using namespace SettingsValues;

namespace {

// The blocks are plain runs of 32-bit fields; their byte images are little-endian
// whatever the host.
template <typename Block> QByteArray blockBytes(const Block& block) {
    constexpr size_t count = sizeof(Block) / 4;
    // bit_cast needs the array to be exactly as large as Block, which holds because the block
    // sizes asserted in the header are multiples of 4.
    const auto fields = std::bit_cast<std::array<std::int32_t, count>>(block);
    QByteArray bytes(qsizetype(sizeof(Block)), '\0');
    qToLittleEndian<std::int32_t>(fields.data(), qsizetype(count), bytes.data());
    return bytes;
}

template <typename Block> void replaceBlockStart(Block& block, const QByteArray& bytes) {
    QByteArray image = blockBytes(block);
    // Bytes beyond sizeof(Block) are ignored, and fewer bytes leave the later fields as they were.
    // For example, 4 bytes given to IconSettings replace GenericIcons only.
    std::memcpy(image.data(), bytes.constData(), std::min(size_t(bytes.size()), sizeof(Block)));
    constexpr size_t count = sizeof(Block) / 4;
    std::array<std::int32_t, count> fields;
    qFromLittleEndian<std::int32_t>(image.constData(), qsizetype(count), fields.data());
    block = std::bit_cast<Block>(fields);
}

QString userPathName(int index) {
    return QStringLiteral("OpenPthInfo%1").arg(index);
}

} // namespace

QByteArray ViewSettings::toBytes() const {
    return blockBytes(*this);
}

std::optional<ViewSettings> ViewSettings::fromBytes(const QByteArray& bytes) {
    if (bytes.size() != qsizetype(sizeof(ViewSettings)))
        return std::nullopt;
    // The block starts from its defaults, but because the size matched, every field is
    // overwritten.
    ViewSettings settings;
    replaceBlockStart(settings, bytes);
    return settings;
}

QByteArray IconSettings::toBytes() const {
    return blockBytes(*this);
}

void IconSettings::replaceStart(const QByteArray& bytes) {
    replaceBlockStart(*this, bytes);
}

void loadViewSettings(Registry& registry, FolderViewSettings& s) {
    const auto key = registry.createKey(RegRoot::CurrentUser, SettingsKeys::settings);
    if (!key)
        return;

    // The value is read with a limit of 88 bytes, and fromBytes takes only a block of exactly that
    // size; otherwise the view keeps its values.
    const RegRead listView = registry.readValue(*key, QStringLiteral("ListView"), 88);
    if (listView.ok()) {
        if (const auto block = ViewSettings::fromBytes(listView.data))
            s.view = *block;
    }

    const RegRead imageList = registry.readValue(*key, QStringLiteral("FileImageList"), 12);
    if (imageList.ok())
        s.icons.replaceStart(imageList.data);

    std::uint32_t count = 0;
    if (load(registry, *key, QStringLiteral("OpenPthInfoCount"), count)) {
        // Only the values actually present count; a missing one is skipped.
        s.userPaths.clear();
        // A stored count of 12 reads only OpenPthInfo0 to OpenPthInfo9. The list is cleared only
        // when the count itself loads.
        for (int index = 0; index < int(std::min<std::uint32_t>(count, maxUserPaths)); ++index) {
            QString path;
            if (load(registry, *key, userPathName(index), path, pathChars))
                s.userPaths.append(path);
        }
    }

    load(registry, *key, QStringLiteral("LastFolder"), s.lastFolder, pathChars);
    load(registry, *key, QStringLiteral("CompressFolder"), s.compressFolder, pathChars);
    load(registry, *key, QStringLiteral("TimeStump"), s.TimeStump);
    load(registry, *key, QStringLiteral("HideFolder"), s.HideFolder);
    load(registry, *key, QStringLiteral("NoExtShortcut"), s.NoExtShortcut);
}

void saveViewSettings(Registry& registry, const FolderViewSettings& s) {
    const auto key = registry.createKey(RegRoot::CurrentUser, SettingsKeys::settings);
    if (!key)
        return;
    registry.transaction([&] {
        registry.writeValue(*key, QStringLiteral("ListView"), REG_BINARY, s.view.toBytes());
        registry.writeValue(*key, QStringLiteral("FileImageList"), REG_BINARY, s.icons.toBytes());
        // Values of higher indexes from earlier runs stay; the count keeps them unread.
        const qsizetype count = std::min<qsizetype>(s.userPaths.size(), maxUserPaths);
        // The count is written as a 4-byte binary value, which the unsigned load reads back. At
        // most maxUserPaths paths are written, numbered from 0.
        saveBinary32(registry, *key, QStringLiteral("OpenPthInfoCount"), std::uint32_t(count));
        for (int index = 0; index < count; ++index)
            saveString(registry, *key, userPathName(index), s.userPaths[index]);
        saveString(registry, *key, QStringLiteral("LastFolder"), s.lastFolder);
        saveString(registry, *key, QStringLiteral("CompressFolder"), s.compressFolder);
        saveBinary32(registry, *key, QStringLiteral("TimeStump"), s.TimeStump);
        saveBinary32(registry, *key, QStringLiteral("HideFolder"), s.HideFolder);
        saveBinary32(registry, *key, QStringLiteral("NoExtShortcut"), s.NoExtShortcut);
        return true;
    });
}
