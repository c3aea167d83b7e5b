#pragma once

#include <cstdint>
#include <vector>

// A prefix code for one table of an -lh5- block.
struct HuffmanCode {
    std::vector<std::uint8_t> lengths; // 0 for symbols that do not occur
    std::vector<std::uint16_t> codes;
    // With fewer than two symbols in use there is no tree: the one symbol
    // (or 0) is sent in place of the lengths and costs no bits.
    int single = -1;

    bool isSingle() const { return single >= 0; }
};

// The code for these frequencies: Huffman lengths limited to 16 bits (the
// code stays complete, as decoders check), then codes given in the canonical
// order shorter first, by symbol within one length.
HuffmanCode makeHuffmanCode(const std::vector<std::uint32_t>& frequencies);
