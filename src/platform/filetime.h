#pragma once

#include <QDateTime>

#include <cstdint>
#include <ctime>

// 64-bit file times: 100-nanosecond intervals since 1601-01-01. A "local" file
// time is the same count shifted by the local zone's offset at that instant.
using FileTime = std::uint64_t;

namespace FileTimes {

FileTime fromUnix(std::int64_t seconds, std::uint32_t nanoseconds);
FileTime fromDateTime(const QDateTime& time);
QDateTime toDateTimeUtc(FileTime time);

FileTime utcToLocal(FileTime utc);
FileTime localToUtc(FileTime local);
// The calendar fields of a local file time.
QDateTime localFieldsOf(FileTime local);

} // namespace FileTimes
