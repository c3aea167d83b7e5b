#pragma once

// Small helpers on host files. Host paths are passed as their exact bytes
// (DevicePath::toHostBytes), which Qt's file classes cannot always reach.

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace HostFile {

// The stored attribute bits of a host file (0 when none are stored).
std::uint32_t storedBits(const char* hostPath);
bool writeStoredBits(const char* hostPath, std::uint32_t bits);
// The same on an open file.
std::uint32_t storedBits(int fd);
bool writeStoredBits(int fd, std::uint32_t bits);

// The first `size` bytes of a regular file (all of a shorter one); nothing for
// any other kind of entry, which is never opened (a FIFO would block, a
// device may act on being opened), or for a file that cannot be read.
std::optional<QByteArray> regularFileHead(const char* hostPath, qsizetype size);

} // namespace HostFile
