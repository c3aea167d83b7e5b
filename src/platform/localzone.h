#pragma once

#include <cstdint>
#include <optional>

// The local zone's offset from UTC, as the C library's zone tables give it,
// without a system call per question: the zone is read again at most once a
// second, and offsets are kept per day of the zone's history.
namespace LocalZone {

// Seconds east of UTC at the instant `utcSeconds` (since 1970); nothing
// outside 1970 to 2037, where callers keep their own conversion.
std::optional<std::int64_t> offsetAt(std::int64_t utcSeconds);

// Reads the zone again now, for a change that cannot wait a second.
void reread();

} // namespace LocalZone
