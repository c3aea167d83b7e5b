/*
 * Reads and writes the command bands' layout under the Rebar key of the current user's settings.
 * CmdBands holds the three band records, each as three little-endian 32-bit values (style, width,
 * id) at 12-byte steps; the value is 48 bytes and its last 12 stay zero. AddrPos and the tool
 * position each hold a rectangle as four such values. Loading checks each value's exact size and
 * then the records as a whole, so a damaged layout falls back to fixed defaults.
 */
#include "bands/bandlayout.h"

#include "common/appsettings.h"
#include "platform/registry.h"

#include <QtEndian>

#include <algorithm>

namespace {

const QString rebarKey = SettingsKeys::settings + QStringLiteral("\\Rebar");
constexpr std::int32_t noPosition = -999;

// Returns the index-th 32-bit value: index 4 reads bytes 16 to 19.
std::int32_t field(const QByteArray& data, int index) {
    return qFromLittleEndian<std::int32_t>(data.constData() + index * 4);
}

// A stored value of exactly `size` bytes, or nothing.
std::optional<QByteArray> readExact(Registry& registry, RegKey key, const QString& name, int size) {
    const RegRead read = registry.readValue(key, name, std::uint32_t(size));
    if (!read.ok() || read.data.size() != size)
        return std::nullopt;
    return read.data;
}

std::optional<StoredRect> readRect(Registry& registry, RegKey key, const QString& name) {
    const auto data = readExact(registry, key, name, 16);
    // A stored top of -999 marks a rectangle that was never set.
    if (!data || field(*data, 1) == noPosition)
        return std::nullopt;
    return StoredRect{field(*data, 0), field(*data, 1), field(*data, 2), field(*data, 3)};
}

// A stored record as the bar can place it.
BandRecord usable(BandRecord band) {
    // Visibility is dropped, and widths out of range, negative ones included, are pulled to 0 or
    // maxScreenExtent.
    band.style &= ~bandHidden;
    band.width = std::clamp(band.width, 0, maxScreenExtent);
    return band;
}

} // namespace

BandRecords BandLayout::firstStartBands() {
    return {BandRecord{bandChildEdge, 380, MenuBand}, BandRecord{bandChildEdge, 140, ToolBand},
            BandRecord{bandChildEdge | bandBreak, 140, AddressBand}};
}

BandRecords BandLayout::fallbackBands() {
    return {BandRecord{bandChildEdge, 230, MenuBand}, BandRecord{bandChildEdge, 140, ToolBand},
            BandRecord{bandChildEdge | bandBreak, 140, AddressBand}};
}

bool BandLayout::isValid(const BandRecords& bands) {
    for (size_t i = 0; i < bands.size(); ++i) {
        // With three records whose ids are within 0 to 2 and unique, each band appears exactly
        // once.
        if (bands[i].id > 2)
            return false;
        for (size_t j = i + 1; j < bands.size(); ++j) {
            if (bands[i].id == bands[j].id)
                return false;
        }
    }
    // Ids below 0 pass the stored check but name no band; they cannot be placed.
    for (const BandRecord& band : bands) {
        if (band.id < 0)
            return false;
    }
    return true;
}

BandLayout loadBandLayout(Registry& registry) {
    BandLayout layout;
    const auto key = registry.createKey(RegRoot::CurrentUser, rebarKey);
    // Without the key, the first-start layout the struct was made with is returned.
    if (!key)
        return layout;
    // Stored values of another size are not ours and are ignored.
    if (const auto data = readExact(registry, *key, QStringLiteral("CmdBands"), 48)) {
        for (int band = 0; band < 3; ++band)
            layout.bands[size_t(band)] = usable(BandRecord{
                field(*data, band * 3), field(*data, band * 3 + 1), field(*data, band * 3 + 2)});
    }
    if (const auto rect = readRect(registry, *key, QStringLiteral("AddrPos"))) {
        layout.addrPos = *rect;
        layout.hasAddrPos = true;
    }
    if (const auto rect = readRect(registry, *key, QStringLiteral("m_rcTool"))) {
        layout.toolPos = *rect;
        layout.hasToolPos = true;
    }
    // A missing CmdBands value leaves the first-start bands, which pass; only a value that was
    // read can fail here and be replaced.
    if (!BandLayout::isValid(layout.bands))
        layout.bands = BandLayout::fallbackBands();
    return layout;
}

void saveBandLayout(Registry& registry, BandRecords bands, const StoredRect& screenRect) {
    // Only this copy is changed, not the caller's records.
    for (BandRecord& band : bands)
        band.style &= ~(bandHidden | bandNoGripper);
    const auto key = registry.createKey(RegRoot::CurrentUser, rebarKey);
    if (!key)
        return;
    // All three values are written in one transaction.
    registry.transaction([&] {
        registry.writeValue(*key, QStringLiteral("CmdBands"), REG_BINARY, encodeBands(bands));
        registry.writeValue(*key, QStringLiteral("AddrPos"), REG_BINARY, encodeRect(screenRect));
        registry.writeValue(*key, QStringLiteral("ToolPos"), REG_BINARY, encodeRect(screenRect));
        return true;
    });
}

QByteArray encodeBands(const BandRecords& bands) {
    QByteArray data(48, '\0');
    for (int band = 0; band < 3; ++band) {
        const BandRecord& record = bands[size_t(band)];
        qToLittleEndian(record.style, data.data() + band * 12);
        qToLittleEndian(record.width, data.data() + band * 12 + 4);
        qToLittleEndian(record.id, data.data() + band * 12 + 8);
    }
    return data;
}

StoredRect StoredRect::of(const QRect& rect) {
    // Right and bottom are one past the last pixel: left 10 and width 100 give right 110, where
    // QRect::right() gives 109.
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

QByteArray encodeRect(const StoredRect& rect) {
    QByteArray data(16, '\0');
    const std::int32_t values[4] = {rect.left, rect.top, rect.right, rect.bottom};
    for (int i = 0; i < 4; ++i)
        qToLittleEndian(values[i], data.data() + i * 4);
    return data;
}
