#pragma once

#include "platform/devicefs.h"
#include "platform/hostcopy.h"

#include <QString>

#include <atomic>
#include <cstdint>

// File and folder changes over device paths. Each returns a success flag.
namespace DeviceFs {

using CopyResult = HostCopy::Result;

// Copies a file with its mode, modification time and stored attribute bits,
// or a symbolic link as a link. With `replace` an existing target is replaced
// only once the new content is complete; without, an existing target fails
// the copy. A set `cancel` stops a long copy and leaves the target as it was.
CopyResult copyEntry(const QString& source, const QString& target, bool replace,
                     const std::atomic<int>* cancel = nullptr);
// Renames a file or a link; across volumes it is copied, and the source is
// removed only once the copy is complete.
CopyResult moveEntry(const QString& source, const QString& target, bool replace,
                     const std::atomic<int>* cancel = nullptr);

// What a path names, never following a symbolic link.
EntryType entryType(const QString& path);

// Whether `path` is `folder` or lies below it once symbolic links are
// resolved (false when either does not exist).
bool liesWithin(const QString& path, const QString& folder);

bool createFolder(const QString& path);
bool removeFolder(const QString& path); // empty folders only
// copyEntry without cancellation.
bool copyFile(const QString& source, const QString& target, bool failIfExists);
// Renames a file or folder; a file on another volume is copied and then
// removed. Fails when the target exists.
bool moveFile(const QString& source, const QString& target);
bool deleteFile(const QString& path);

// Creates in `folder` the first of the names "New Folder", "New Folder(2)",
// ... up to the `attempts`-th that can be made; its name, or a null string
// when none could.
QString createNewFolder(const QString& folder, int attempts);
// The path itself, or its nearest ancestor that still exists ("" at worst).
QString existingPart(QString path);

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
