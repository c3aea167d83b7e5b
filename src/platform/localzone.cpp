#include "platform/localzone.h"

#include <array>
#include <atomic>
#include <ctime>
#include <memory>

namespace LocalZone {

namespace {

constexpr std::int64_t lastSupported = 2145916799; // 2037-12-31 23:59:59 UTC
constexpr std::int64_t daySeconds = 86400;
constexpr std::int64_t rereadNanoseconds = 1'000'000'000;

// Bumped each time the zone is read again, so that every thread drops the
// offsets it kept.
std::atomic<std::uint64_t> zoneGeneration{1};
std::atomic<std::int64_t> lastRead{0};

std::int64_t coarseNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The zone may change while the program runs (a new /etc/localtime, TZ): it
// is read again once a second has passed since the last reading. tzset() is
// the only call here that looks at the disk.
void rereadZoneIfDue() {
    const std::int64_t now = coarseNow();
    std::int64_t last = lastRead.load(std::memory_order_relaxed);
    if (last != 0 && now - last < rereadNanoseconds)
        return;
    if (lastRead.compare_exchange_strong(last, now)) // else another thread reads it
        reread();
}

std::int64_t libraryOffset(std::int64_t utcSeconds) {
    const std::time_t time = std::time_t(utcSeconds);
    std::tm fields{};
    localtime_r(&time, &fields); // uses the zone as last read, without a look at the disk
    return fields.tm_gmtoff;
}

// Offsets of whole UTC days, when they stay the same all day. Zones change
// their offset at most once in a day, so equal offsets at a day's first and
// last second hold for all of it.
struct DayCache {
    static constexpr std::size_t size = 4096;
    struct Day {
        std::int64_t day = -1;
        std::int64_t offset = 0;
    };
    std::uint64_t generation = 0;
    std::array<Day, size> days{};

    std::int64_t offsetAt(std::int64_t utcSeconds) {
        const std::uint64_t current = zoneGeneration.load(std::memory_order_relaxed);
        if (generation != current) {
            days.fill({});
            generation = current;
        }
        const std::int64_t day = utcSeconds / daySeconds;
        Day& slot = days[std::size_t(day) % size];
        if (slot.day == day)
            return slot.offset;
        const std::int64_t start = libraryOffset(day * daySeconds);
        if (start != libraryOffset(day * daySeconds + daySeconds - 1))
            return libraryOffset(utcSeconds); // the day of a change
        slot = {day, start};
        return start;
    }
};

} // namespace

void reread() {
    tzset();
    zoneGeneration.fetch_add(1);
}

std::optional<std::int64_t> offsetAt(std::int64_t utcSeconds) {
    if (utcSeconds < 0 || utcSeconds > lastSupported)
        return std::nullopt;
    rereadZoneIfDue();
    thread_local std::unique_ptr<DayCache> cache; // made by the threads that ask
    if (!cache)
        cache = std::make_unique<DayCache>();
    return cache->offsetAt(utcSeconds);
}

} // namespace LocalZone
