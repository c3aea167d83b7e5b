#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

// Runs `work(i)` for every i in [0, count), spread over the calling thread and
// up to `maxHelpers` helper threads, and `deliver(i)` on the calling thread in
// the order of i, each after its work is done; so what is delivered, and in
// which order, never depends on timing. Delivery stops when `deliver` returns
// false; work under way then finishes and nothing more starts. `work` must be
// safe to run for different i at once.
template <class Work, class Deliver>
void forEachInOrder(std::size_t count, unsigned maxHelpers, Work work, Deliver deliver) {
    constexpr std::size_t chunkSize = 256;
    const std::size_t chunks = (count + chunkSize - 1) / chunkSize;
    const std::unique_ptr<std::atomic<bool>[]> done(new std::atomic<bool>[chunks] {});
    std::atomic<std::size_t> nextChunk{0};
    std::atomic<bool> stopped{false};

    // Takes the next chunk nobody works on; false when none is left.
    const auto workOnNext = [&] {
        const std::size_t chunk = nextChunk.fetch_add(1);
        if (chunk >= chunks || stopped.load(std::memory_order_relaxed))
            return false;
        const std::size_t end = std::min(count, (chunk + 1) * chunkSize);
        for (std::size_t i = chunk * chunkSize; i < end; ++i)
            work(i);
        done[chunk].store(true, std::memory_order_release);
        done[chunk].notify_one();
        return true;
    };

    const std::size_t helperCount = std::min<std::size_t>(maxHelpers, chunks > 0 ? chunks - 1 : 0);
    std::vector<std::jthread> helpers;
    helpers.reserve(helperCount);
    for (std::size_t h = 0; h < helperCount; ++h)
        helpers.emplace_back([&] {
            while (workOnNext()) {
            }
        });

    // The caller delivers what is ready, works while nothing is, and waits
    // only when every chunk is taken.
    for (std::size_t chunk = 0; chunk < chunks;) {
        if (!done[chunk].load(std::memory_order_acquire)) {
            if (!workOnNext())
                done[chunk].wait(false, std::memory_order_acquire);
            continue;
        }
        const std::size_t end = std::min(count, (chunk + 1) * chunkSize);
        for (std::size_t i = chunk * chunkSize; i < end; ++i) {
            if (!deliver(i)) {
                stopped = true;
                return; // the helpers end with their chunk at hand, and are joined
            }
        }
        ++chunk;
    }
}
