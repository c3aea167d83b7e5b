#pragma once

#include <cstddef>
#include <cstdint>

// The CRC-16 of LHA archives (polynomial 0x8005 reflected, start 0), for
// both the data of an entry and its header.
std::uint16_t crc16(std::uint16_t crc, const void* data, std::size_t size);
