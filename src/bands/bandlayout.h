#pragma once

#include <QByteArray>
#include <QRect>

#include <array>
#include <cstdint>

class Registry;

// One band of the command bands, as stored: its style bits, width and identifier.
struct BandRecord {
    std::int32_t style = 0;
    std::int32_t width = 0;
    std::int32_t id = 0;

    bool operator==(const BandRecord&) const = default;
};

enum BandId : std::int32_t { MenuBand = 0, ToolBand = 1, AddressBand = 2 };

// Band style bits.
constexpr std::int32_t bandBreak = 0x1; // starts a new row
constexpr std::int32_t bandChildEdge = 0x4;
constexpr std::int32_t bandHidden = 0x8;
constexpr std::int32_t bandNoGripper = 0x100;

using BandRecords = std::array<BandRecord, 3>;

// A stored rectangle as its four edges; kept as read, never computed with.
struct StoredRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    static StoredRect of(const QRect& rect);
    bool operator==(const StoredRect&) const = default;
};

// The layout as read at start: bands in display order and the two stored
// positions of the bands window (top -999: none).
struct BandLayout {
    BandRecords bands = firstStartBands();
    StoredRect addrPos;
    StoredRect toolPos;
    bool hasAddrPos = false;
    bool hasToolPos = false;

    // Menu bar and toolbar on the first row, the address bar on its own.
    static BandRecords firstStartBands();
    // What replaces a stored layout that fails validation.
    static BandRecords fallbackBands();
    static bool isValid(const BandRecords& bands);
};

// Widths are clamped to what a screen can show, and a stored band is never
// hidden: visibility is not kept from one run to the next.
BandLayout loadBandLayout(Registry& registry);
// Stores the bands in display order, without the hidden and no-gripper bits,
// and the bands window's screen rectangle.
void saveBandLayout(Registry& registry, BandRecords bands, const StoredRect& screenRect);

QByteArray encodeBands(const BandRecords& bands);
QByteArray encodeRect(const StoredRect& rect);
