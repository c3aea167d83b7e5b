#pragma once

// Small helpers shared by the device file-system functions. Host paths are
// passed as encoded bytes.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace HostFile {

// The encoded host path of a device path, or nothing when it is refused.
std::optional<QByteArray> encoded(const QString& devicePath);

// The stored attribute bits of a host file (0 when none are stored).
std::uint32_t storedBits(const char* hostPath);
bool writeStoredBits(const char* hostPath, std::uint32_t bits);
// The same on an open file.
std::uint32_t storedBits(int fd);
bool writeStoredBits(int fd, std::uint32_t bits);

} // namespace HostFile
