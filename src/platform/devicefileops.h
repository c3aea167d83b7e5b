#pragma once

#include <QString>

#include <cstdint>

// File and folder changes over device paths. Each returns a success flag.
namespace DeviceFs {

bool createFolder(const QString& path);
bool removeFolder(const QString& path); // empty folders only
// Copies the bytes, the mode, the modification time and the stored attribute
// bits. An existing target is replaced only once the new content is complete.
bool copyFile(const QString& source, const QString& target, bool failIfExists);
// Renames; a file on another volume is copied and then removed. Fails when the
// target exists.
bool moveFile(const QString& source, const QString& target);
bool deleteFile(const QString& path);

struct VolumeSpace {
    std::uint64_t freeToCaller = 0;
    std::uint64_t total = 0;
    std::uint64_t totalFree = 0;
};
bool volumeSpace(const QString& path, VolumeSpace& space);

struct MemoryStatus {
    std::uint32_t memoryLoad = 0; // percent in use
    std::uint64_t totalPhysical = 0;
    std::uint64_t availablePhysical = 0;
};
bool memoryStatus(MemoryStatus& status);

} // namespace DeviceFs
