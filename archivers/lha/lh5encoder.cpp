/*
 * Compresses a buffer into the -lh5- format in one pass. encodeLh5 walks the input and asks
 * MatchFinder's hash chains for the longest earlier match at each position. It may defer a match
 * by one byte to get a longer one, then hands literals and matches to BlockCoder. BlockCoder
 * collects symbols and their frequencies; at each block limit it builds the literal, position and
 * length-table Huffman codes and writes tables and codes into the shared BitWriter, whose whole
 * bytes then go to the sink. A position is inserted into MatchFinder only after it has been
 * searched.
 */
#include "lha/lh5encoder.h"

#include "lha/huffmanlengths.h"

#include <algorithm>
#include <vector>

namespace {

// The window is 1 << 13 = 8192 bytes, so match distances run from 1 to 8191.
constexpr int windowBits = 13;
constexpr std::size_t windowSize = std::size_t(1) << windowBits;
// The decoder keeps one window; a match never reaches all the way round it.
constexpr std::size_t maxDistance = windowSize - 1;
constexpr int minMatch = 3;
constexpr int maxMatch = 256;
// The hash heads have 1 << 15 = 32768 buckets.
constexpr int hashBits = 15;

// Symbol alphabets: bytes and match lengths; positions; the lengths of the
// first table.
constexpr int literalSymbols = 256 + maxMatch - minMatch + 1; // 510
// A stored position is distance - 1, at most 8190, so its bit count is 0 to 13: fourteen codes.
constexpr int positionSymbols = windowBits + 1;               // 14
constexpr int lengthSymbols = 19;
// Bits for each table's entry count: 9 covers 510 literal symbols, 4 covers 14 positions and 5
// covers 19 lengths.
constexpr int literalCountBits = 9;
constexpr int positionCountBits = 4;
constexpr int lengthCountBits = 5;

// Bits go out most significant first.
class BitWriter {
public:
    // Appends the low `count` bits of `value` and moves each completed byte out from the top of
    // m_bits. Bits shifted past 64 were already sent. Every caller here passes at most 16 bits. A
    // count of 0 writes nothing, which is how a one-symbol table costs no bits.
    void put(int count, std::uint32_t value) {
        if (count == 0)
            return;
        m_bits = (m_bits << count) | (value & ((std::uint64_t(1) << count) - 1));
        m_count += count;
        while (m_count >= 8) {
            m_count -= 8;
            m_bytes.push_back(std::uint8_t(m_bits >> m_count));
        }
    }
    // Pads with zero bits up to the next byte boundary.
    void flushPartialByte() {
        if (m_count > 0)
            put(8 - m_count, 0);
    }
    // Holds only whole bytes; up to 7 pending bits stay in m_bits.
    std::vector<std::uint8_t>& bytes() { return m_bytes; }

private:
    std::uint64_t m_bits = 0;
    int m_count = 0;
    std::vector<std::uint8_t> m_bytes;
};

// Returns the number of significant bits: 0 gives 0, 1 gives 1, and 5 (binary 101) gives 3.
int positionCode(std::uint32_t position) {
    int bits = 0;
    while (position) {
        position >>= 1;
        ++bits;
    }
    return bits;
}

class BlockCoder {
public:
    explicit BlockCoder(BitWriter& out) : m_out(out) {}

    void literal(std::uint8_t byte) {
        m_symbols.push_back(byte);
        ++m_literalFrequency[byte];
    }
    // Lengths 3 to 256 map to symbols 256 to 509. Distances 1 to 8191 are stored as positions 0 to
    // 8190 and counted under their bit count.
    void match(int length, std::size_t distance) {
        const auto symbol = std::uint16_t(256 + length - minMatch);
        const auto position = std::uint16_t(distance - 1);
        m_symbols.push_back(symbol);
        m_positions.push_back(position);
        ++m_literalFrequency[symbol];
        ++m_positionFrequency[std::size_t(positionCode(position))];
    }
    std::size_t size() const { return m_symbols.size(); }

    // Writes one block in this order: the 16-bit symbol count, the table for the literal code
    // lengths, the literal lengths, the position lengths, then every symbol followed by its
    // position if it is a match. Afterwards all counters are reset, so the next block builds its
    // own codes. An empty block writes nothing.
    void send() {
        if (m_symbols.empty())
            return;
        const HuffmanCode literals = makeHuffmanCode(m_literalFrequency);
        m_out.put(16, std::uint32_t(m_symbols.size()));
        if (!literals.isSingle()) {
            const HuffmanCode lengths = makeHuffmanCode(lengthFrequencies(literals));
            if (!lengths.isSingle()) {
                writeTableLengths(lengths, lengthSymbols, lengthCountBits, 3);
            } else {
                // A count of 0 followed by the one symbol tells the decoder the table has a single
                // entry.
                m_out.put(lengthCountBits, 0);
                m_out.put(lengthCountBits, std::uint32_t(lengths.single));
            }
            writeLiteralLengths(literals, lengths);
        } else {
            // Every symbol is one literal, so the first table is sent empty with value 0 and the
            // literal table as count 0 plus that symbol.
            m_out.put(lengthCountBits, 0);
            m_out.put(lengthCountBits, 0);
            m_out.put(literalCountBits, 0);
            m_out.put(literalCountBits, std::uint32_t(literals.single));
        }
        const HuffmanCode positions = makeHuffmanCode(m_positionFrequency);
        if (!positions.isSingle()) {
            writeTableLengths(positions, positionSymbols, positionCountBits, -1);
        } else {
            m_out.put(positionCountBits, 0);
            m_out.put(positionCountBits, std::uint32_t(positions.single));
        }

        // m_positions holds one entry per match symbol, in the same order, so a running index
        // pairs them.
        std::size_t nextPosition = 0;
        for (const std::uint16_t symbol : m_symbols) {
            m_out.put(literals.lengths[symbol], literals.codes[symbol]);
            if (symbol < 256)
                continue;
            const std::uint16_t position = m_positions[nextPosition++];
            const int code = positionCode(position);
            m_out.put(positions.lengths[std::size_t(code)], positions.codes[std::size_t(code)]);
            // Codes 0 and 1 are the positions themselves. Above that, the code implies the top bit
            // and only the lower code - 1 bits follow: position 5 has code 3 and sends the two
            // bits 01.
            if (code > 1)
                m_out.put(code - 1, position);
        }
        m_symbols.clear();
        m_positions.clear();
        std::fill(m_literalFrequency.begin(), m_literalFrequency.end(), 0);
        std::fill(m_positionFrequency.begin(), m_positionFrequency.end(), 0);
    }

private:
    // The literal lengths are sent in the alphabet of the first table: 0
    // (one zero), 1 (3 to 18 zeros), 2 (20 and more zeros), length + 2.
    template <typename Emit>
    static void walkLiteralLengths(const HuffmanCode& literals, Emit emit) {
        // Trailing zero lengths are dropped, because the count is sent ahead of them.
        int count = literalSymbols;
        while (count > 0 && literals.lengths[std::size_t(count - 1)] == 0)
            --count;
        for (int i = 0; i < count;) {
            const int length = literals.lengths[std::size_t(i++)];
            if (length != 0) {
                // Lengths 1 to 16 become symbols 3 to 18.
                emit(length + 2, 0, 0);
                continue;
            }
            int zeros = 1;
            while (i < count && literals.lengths[std::size_t(i)] == 0) {
                ++i;
                ++zeros;
            }
            // Symbol 1 covers at most 18 zeros, so a run of 19 is split into one zero and a run of
            // 18. Runs of 20 or more take nine extra bits, enough for the longest run of 510.
            if (zeros <= 2) {
                for (int k = 0; k < zeros; ++k)
                    emit(0, 0, 0);
            } else if (zeros <= 18) {
                emit(1, 4, std::uint32_t(zeros - 3));
            } else if (zeros == 19) {
                emit(0, 0, 0);
                emit(1, 4, 15);
            } else {
                emit(2, literalCountBits, std::uint32_t(zeros - 20));
            }
        }
    }

    // Runs the same walk as writeLiteralLengths, so the length code is built from exactly the
    // symbols it will encode.
    static std::vector<std::uint32_t> lengthFrequencies(const HuffmanCode& literals) {
        std::vector<std::uint32_t> frequencies(lengthSymbols, 0);
        walkLiteralLengths(
            literals, [&](int symbol, int, std::uint32_t) { ++frequencies[std::size_t(symbol)]; });
        return frequencies;
    }

    void writeLiteralLengths(const HuffmanCode& literals, const HuffmanCode& lengths) {
        int count = literalSymbols;
        while (count > 0 && literals.lengths[std::size_t(count - 1)] == 0)
            --count;
        // The trimmed count is at most 510, which fits the 9 bits.
        m_out.put(literalCountBits, std::uint32_t(count));
        walkLiteralLengths(literals, [&](int symbol, int extraBits, std::uint32_t extra) {
            m_out.put(lengths.lengths[std::size_t(symbol)], lengths.codes[std::size_t(symbol)]);
            m_out.put(extraBits, extra);
        });
    }

    // Lengths of a small table: 0 to 6 in three bits, longer ones as "111"
    // and one more 1 per extra bit, ended by a 0. After the third length of
    // the first table, two bits tell how many zero lengths follow (up to 3).
    void writeTableLengths(const HuffmanCode& code, int symbols, int countBits, int special) {
        int count = symbols;
        while (count > 0 && code.lengths[std::size_t(count - 1)] == 0)
            --count;
        m_out.put(countBits, std::uint32_t(count));
        for (int i = 0; i < count;) {
            const int length = code.lengths[std::size_t(i++)];
            if (length <= 6)
                m_out.put(3, std::uint32_t(length));
            else
                m_out.put(length - 3, (1u << (length - 3)) - 2);
            // Only the first table passes 3. The position table passes -1, which never equals an
            // index here, so it has no skip field.
            if (i == special) {
                // Skips zero lengths at indices 3 to 5 and sends how many were skipped, 0 to 3.
                while (i < 6 && code.lengths[std::size_t(i)] == 0)
                    ++i;
                m_out.put(2, std::uint32_t(i - 3));
            }
        }
    }

    BitWriter& m_out;
    // The block's symbols in input order; m_positions has one entry per symbol of 256 and above.
    std::vector<std::uint16_t> m_symbols;
    std::vector<std::uint16_t> m_positions;
    std::vector<std::uint32_t> m_literalFrequency = std::vector<std::uint32_t>(literalSymbols, 0);
    std::vector<std::uint32_t> m_positionFrequency = std::vector<std::uint32_t>(positionSymbols, 0);
};

struct Match {
    int length = 0;
    std::size_t distance = 0;
};

// Hash chains over the window: the newest position of each 3-byte hash, and
// for every position in the window the one before it with the same hash.
class MatchFinder {
public:
    // Every head starts at -1, meaning empty. m_previous is a ring indexed by position modulo the
    // window size.
    MatchFinder(const std::uint8_t* data, std::size_t size, int maxChain)
        : m_data(data), m_size(size), m_maxChain(maxChain), m_head(std::size_t(1) << hashBits, -1),
          m_previous(windowSize, -1) {}

    // The last two bytes have no full 3-byte hash and are never inserted. Each insert links the
    // new position to the previous head of its bucket.
    void insert(std::size_t position) {
        if (position + minMatch > m_size)
            return;
        const std::uint32_t h = hash(position);
        m_previous[position & (windowSize - 1)] = m_head[h];
        m_head[h] = std::int64_t(position);
    }

    Match longest(std::size_t position) const {
        Match best;
        if (position + minMatch > m_size)
            return best;
        // A match runs at most 256 bytes and never past the end of the data.
        const int limit = int(std::min<std::size_t>(maxMatch, m_size - position));
        const std::uint8_t* here = m_data + position;
        std::int64_t candidate = m_head[hash(position)];
        // Tries at most m_maxChain candidates. A ring slot may by then belong to a newer position,
        // so the walk stops at the first candidate that is not before `position` or lies more than
        // 8191 bytes back.
        for (int chain = m_maxChain; chain > 0 && candidate >= 0; --chain) {
            const auto from = std::size_t(candidate);
            if (from >= position || position - from > maxDistance)
                break;
            const std::uint8_t* there = m_data + from;
            // Testing the byte at best.length first skips candidates that cannot beat the current
            // best. The first two bytes guard against hash collisions; the loop below tests the
            // third.
            if (there[best.length] == here[best.length] && there[0] == here[0] &&
                there[1] == here[1]) {
                int length = 2;
                while (length < limit && there[length] == here[length])
                    ++length;
                if (length > best.length) {
                    best = {length, position - from};
                    // A match of `limit` bytes cannot be beaten.
                    if (length == limit)
                        break;
                }
            }
            candidate = m_previous[from & (windowSize - 1)];
        }
        // A result where only two bytes agreed, as after a hash collision, is reported as no
        // match.
        if (best.length < minMatch)
            return {};
        return best;
    }

private:
    // Packs the three bytes into 24 bits, multiplies, and keeps the top 15 bits as a bucket from 0
    // to 32767.
    std::uint32_t hash(std::size_t position) const {
        const std::uint32_t value = std::uint32_t(m_data[position]) << 16 |
                                    std::uint32_t(m_data[position + 1]) << 8 | m_data[position + 2];
        return (value * 2654435761u) >> (32 - hashBits);
    }

    const std::uint8_t* m_data;
    std::size_t m_size;
    int m_maxChain;
    std::vector<std::int64_t> m_head;
    std::vector<std::int64_t> m_previous;
};

} // namespace

bool encodeLh5(const std::uint8_t* data, std::size_t size, const Lh5Sink& sink,
               const Lh5Settings& settings) {
    BitWriter out;
    BlockCoder block(out);
    // At least one candidate is always searched.
    MatchFinder finder(data, size, std::max(settings.maxChain, 1));
    // A block's symbol count is sent in 16 bits.
    const std::size_t blockLimit = std::size_t(std::clamp(settings.blockSymbols, 1, 0xFFFF));
    // Codes the collected symbols and passes the whole bytes to the sink; an empty byte buffer is
    // not passed. Pending bits carry into the next block, so no padding sits between blocks.
    const auto sendBlock = [&] {
        block.send();
        const bool taken = out.bytes().empty() || sink(out.bytes().data(), out.bytes().size());
        out.bytes().clear();
        return taken;
    };

    std::size_t position = 0;
    Match pending; // the match already found at `position`, if any
    bool havePending = false;
    while (position < size) {
        // A match found by the look-ahead is reused rather than searched again.
        Match match = havePending ? pending : finder.longest(position);
        havePending = false;
        // Inserting only after searching keeps a position from matching itself.
        finder.insert(position);
        // A short match waits to see whether the next byte starts a longer one. With a match of 4
        // here and 6 at the next byte, this byte goes out as a literal and the 6 becomes pending,
        // where it may be deferred again the same way.
        if (match.length >= minMatch && match.length < settings.lazyBelow && position + 1 < size) {
            const Match next = finder.longest(position + 1);
            if (next.length > match.length) {
                block.literal(data[position]);
                ++position;
                pending = next;
                havePending = true;
                match = {};
            }
        }
        if (!havePending) {
            if (match.length >= minMatch) {
                block.match(match.length, match.distance);
                // The covered positions go into the chains, so later matches can start inside this
                // one.
                for (std::size_t i = 1; i < std::size_t(match.length); ++i)
                    finder.insert(position + i);
                position += std::size_t(match.length);
            } else {
                block.literal(data[position]);
                ++position;
            }
        }
        // A full block is sent at once; a refusing sink stops the encoder with false.
        if (block.size() >= blockLimit && !sendBlock())
            return false;
    }
    // The last block. With empty input, nothing reaches the sink and the result is true.
    if (!sendBlock())
        return false;
    // The final partial byte, padded with zeros, is the last thing handed over.
    out.flushPartialByte();
    return out.bytes().empty() || sink(out.bytes().data(), out.bytes().size());
}
