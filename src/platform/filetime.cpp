#include "platform/filetime.h"

#include "platform/localzone.h"

#include <QTimeZone>

namespace FileTimes {

namespace {

constexpr std::int64_t secondsFrom1601To1970 = 11644473600LL;
constexpr std::int64_t ticksPerSecond = 10'000'000LL;

std::int64_t localOffsetSeconds(const QDateTime& utc) {
    return utc.toLocalTime().offsetFromUtc();
}

} // namespace

FileTime fromUnix(std::int64_t seconds, std::uint32_t nanoseconds) {
    const std::int64_t since1601 = seconds + secondsFrom1601To1970;
    if (since1601 < 0)
        return 0;
    return FileTime(since1601) * ticksPerSecond + nanoseconds / 100;
}

FileTime fromDateTime(const QDateTime& time) {
    const std::int64_t ms = time.toMSecsSinceEpoch() + secondsFrom1601To1970 * 1000;
    return ms < 0 ? 0 : FileTime(ms) * (ticksPerSecond / 1000);
}

QDateTime toDateTimeUtc(FileTime time) {
    const std::int64_t ms =
        std::int64_t(time / (ticksPerSecond / 1000)) - secondsFrom1601To1970 * 1000;
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
}

FileTime utcToLocal(FileTime utc) {
    // Every listed entry comes here: the zone's table answers without a
    // system call, and Qt's conversion serves the years outside that table.
    const std::int64_t unixSeconds = std::int64_t(utc / ticksPerSecond) - secondsFrom1601To1970;
    const std::optional<std::int64_t> fromTable = LocalZone::offsetAt(unixSeconds);
    const std::int64_t offset = fromTable ? *fromTable : localOffsetSeconds(toDateTimeUtc(utc));
    const std::int64_t shifted = std::int64_t(utc) + offset * ticksPerSecond;
    return shifted < 0 ? 0 : FileTime(shifted);
}

FileTime localToUtc(FileTime local) {
    // The offset is taken at the local instant read as UTC; exact except in
    // the hour around a change of daylight saving time.
    const std::int64_t shifted =
        std::int64_t(local) - localOffsetSeconds(toDateTimeUtc(local)) * ticksPerSecond;
    return shifted < 0 ? 0 : FileTime(shifted);
}

QDateTime localFieldsOf(FileTime local) {
    const QDateTime fields = toDateTimeUtc(local);
    return QDateTime(fields.date(), fields.time());
}

} // namespace FileTimes
