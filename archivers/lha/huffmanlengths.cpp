#include "lha/huffmanlengths.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr int maxLength = 16;

// Depth of every leaf of a Huffman tree over the used symbols, which come
// sorted by ascending frequency.
std::vector<int> treeDepths(const std::vector<std::uint32_t>& sortedFrequencies) {
    const std::size_t n = sortedFrequencies.size();
    // Two queues: the leaves in order, and the inner nodes as they are made
    // (their weights never decrease).
    std::vector<std::uint64_t> weight(2 * n);
    std::vector<std::size_t> parent(2 * n, 0);
    for (std::size_t i = 0; i < n; ++i)
        weight[i] = sortedFrequencies[i];
    std::size_t leaf = 0, inner = n, made = n;
    const auto takeSmallest = [&] {
        if (leaf < n && (inner >= made || weight[leaf] <= weight[inner]))
            return leaf++;
        return inner++;
    };
    while (made < 2 * n - 1) {
        const std::size_t a = takeSmallest();
        const std::size_t b = takeSmallest();
        weight[made] = weight[a] + weight[b];
        parent[a] = parent[b] = made;
        ++made;
    }
    std::vector<int> depth(2 * n - 1, 0);
    for (std::size_t node = 2 * n - 2; node-- > 0;)
        depth[node] = depth[parent[node]] + 1;
    depth.resize(n);
    return depth;
}

} // namespace

HuffmanCode makeHuffmanCode(const std::vector<std::uint32_t>& frequencies) {
    HuffmanCode code;
    const std::size_t size = frequencies.size();
    code.lengths.assign(size, 0);
    code.codes.assign(size, 0);
    std::vector<int> used;
    for (std::size_t i = 0; i < size; ++i) {
        if (frequencies[i] > 0)
            used.push_back(int(i));
    }
    if (used.size() < 2) {
        code.single = used.empty() ? 0 : used.front();
        return code;
    }
    std::stable_sort(used.begin(), used.end(),
                     [&](int a, int b) { return frequencies[a] < frequencies[b]; });
    std::vector<std::uint32_t> sorted(used.size());
    for (std::size_t i = 0; i < used.size(); ++i)
        sorted[i] = frequencies[used[i]];

    // How many leaves each length has, deeper ones moved up to the limit;
    // then lengths taken from shorter leaves until the code is complete again.
    int count[maxLength + 2] = {};
    for (int depth : treeDepths(sorted))
        ++count[std::min(depth, maxLength)];
    std::uint32_t kraft = 0;
    for (int length = 1; length <= maxLength; ++length)
        kraft += std::uint32_t(count[length]) << (maxLength - length);
    while (kraft > (1u << maxLength)) {
        --count[maxLength];
        for (int length = maxLength - 1; length > 0; --length) {
            if (count[length] > 0) {
                --count[length];
                count[length + 1] += 2;
                break;
            }
        }
        --kraft;
    }
    // The least frequent symbols get the longest codes.
    std::size_t next = 0;
    for (int length = maxLength; length > 0; --length) {
        for (int k = 0; k < count[length]; ++k)
            code.lengths[std::size_t(used[next++])] = std::uint8_t(length);
    }

    std::uint16_t start[maxLength + 2] = {};
    for (int length = 1; length <= maxLength; ++length)
        start[length + 1] = std::uint16_t((start[length] + count[length]) << 1);
    for (std::size_t i = 0; i < size; ++i) {
        if (code.lengths[i])
            code.codes[i] = start[code.lengths[i]]++;
    }
    return code;
}
