/*
 * Computes the LHA CRC-16 one byte per step through a compile-time table; each entry is its index
 * shifted out bit by bit with the reflected polynomial 0xA001.
 */
#include "lha/crc16.h"

#include <array>

namespace {

constexpr std::array<std::uint16_t, 256> makeTable() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        std::uint16_t value = std::uint16_t(i);
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) ? std::uint16_t((value >> 1) ^ 0xA001) : std::uint16_t(value >> 1);
        table[i] = value;
    }
    return table;
}

constexpr auto table = makeTable();

} // namespace

std::uint16_t crc16(std::uint16_t crc, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        crc = std::uint16_t((crc >> 8) ^ table[(crc ^ bytes[i]) & 0xFF]);
    return crc;
}
