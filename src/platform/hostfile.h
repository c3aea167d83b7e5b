#pragma once

// Small helpers shared by the device file-system functions. Host paths are
// passed as their exact bytes (DevicePath::toHostBytes).

#include <cstdint>

namespace HostFile {

// The stored attribute bits of a host file (0 when none are stored).
std::uint32_t storedBits(const char* hostPath);
bool writeStoredBits(const char* hostPath, std::uint32_t bits);

} // namespace HostFile
