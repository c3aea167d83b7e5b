#pragma once

// Small helpers on host files. Host paths are passed as their exact bytes
// (DevicePath::toHostBytes), which Qt's file classes cannot always reach.

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <optional>

#include <sys/types.h>

namespace HostFile {

// The extended attribute that keeps the attribute bits the host has no place
// for, and the room its text needs when read (one byte more than is read).
inline constexpr char storedBitsAttribute[] = "user.tolvane.attrib";
inline constexpr std::size_t storedBitsTextRoom = 16;

// The bits in the `length` bytes of the attribute's text read into `text`
// (0 for a failed read, -1 or a negative error).
std::uint32_t parseStoredBits(char* text, ssize_t length);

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
