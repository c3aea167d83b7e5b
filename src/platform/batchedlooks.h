#pragma once

// Looks at many entries of one folder at once through the kernel's
// submission ring (io_uring): each entry's status and its stored attribute
// bits are asked for in batches, so a large folder costs a few system calls
// instead of two per entry, and the kernel's own workers serve every core.

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

struct EntryLook {
    bool found = false; // false: the entry vanished while we looked
    struct statx info {};
    std::uint32_t storedBits = 0;
};

// Calls `deliver(i, look)` on the calling thread for every i in [0, count), in
// the order of i, with the look of the entry named `name(i)` in the folder open
// as `dirFd`, whose host path is `folderPath` (ending in "/") and the name.
// The status follows a symbolic link, and describes the link itself when it
// leads nowhere; it asks for `statMask`. Delivery stops when `deliver` returns
// false. Returns false, having delivered nothing, when the kernel offers no
// ring; the caller then looks itself.
bool lookInBatches(std::size_t count, int dirFd, const std::string& folderPath, unsigned statMask,
                   const std::function<const char*(std::size_t)>& name,
                   const std::function<bool(std::size_t, const EntryLook&)>& deliver);
