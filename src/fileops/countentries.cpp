#include "fileops/countentries.h"

#include "fileops/entrywalk.h"
#include "platform/devicepath.h"

namespace {

int countTree(const QString& folder) {
    int count = 0;
    EntryWalk::forEachChild(folder, [&](const QString& name, bool isFolder) {
        count += 1 + (isFolder ? countTree(DevicePath::join(folder, name)) : 0);
        return true;
    });
    return count;
}

} // namespace

int CountEntries(std::span<const FileOpEntry> entries) {
    int total = 0;
    for (const FileOpEntry& entry : entries) {
        if (entry.kind == File) {
            ++total;
        } else if (entry.kind == Folder) {
            const QString path = DevicePath::join(entry.folder, entry.name);
            total += 1 + (EntryWalk::isWalkableFolder(entry, path) ? countTree(path) : 0);
        }
    }
    return total;
}
