#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// How hard the encoder looks for matches.
struct Lh5Settings {
    int maxChain = 256;        // candidates tried per position
    int lazyBelow = 64;        // a match this short waits one byte for a longer one
    int blockSymbols = 0x4000; // symbols per block, each with its own code tables
};

// Receives the compressed bytes as they are made; false stops the encoder.
using Lh5Sink = std::function<bool(const std::uint8_t* bytes, std::size_t size)>;

// Compresses `data` as the -lh5- method does: LZ77 over an 8 KB window with
// matches of 3 to 256 bytes, then Huffman-coded blocks whose tables are sent
// in front of each block. True when the sink took everything.
bool encodeLh5(const std::uint8_t* data, std::size_t size, const Lh5Sink& sink,
               const Lh5Settings& settings = {});
