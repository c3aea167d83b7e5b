/*
 * Thin wrappers over the DeviceFs enumerations that reduce each entry's type to whether it is a
 * folder to walk into.
 */
#include "fileops/entrywalk.h"

#include "platform/devicefileops.h"
#include "platform/devicefs.h"

namespace EntryWalk {

bool isWalkableFolder(const FileOpEntry& entry, const QString& path) {
    return entry.kind == Folder && DeviceFs::entryType(path) != DeviceFs::EntryType::SymbolicLink;
}

bool forEachChild(const QString& folder,
                  const std::function<bool(const QString& name, bool isFolder)>& child) {
    return DeviceFs::enumerateTypes(folder, [&](const QString& name, DeviceFs::EntryType type) {
        // Only the Folder type counts; a symbolic link, even to a folder, reaches child as a
        // non-folder and is never followed.
        return child(name, type == DeviceFs::EntryType::Folder);
    });
}

bool forEachChildSized(
    const QString& folder,
    const std::function<bool(const QString& name, bool isFolder, std::uint64_t size)>& child) {
    return DeviceFs::enumerateTypesAndSizes(
        folder, [&](const QString& name, DeviceFs::EntryType type, std::uint64_t size) {
            return child(name, type == DeviceFs::EntryType::Folder, size);
        });
}

} // namespace EntryWalk
