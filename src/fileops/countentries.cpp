/*
 * Counts the folders, files and bytes under a set of selected entries. tallyEntries handles the
 * top-level entries and hands each folder it can walk into to tallyTree, which recurses and counts
 * each folder after its children. The public functions differ only in whether sizes are gathered
 * and where the walk starts.
 */
#include "fileops/countentries.h"

#include "fileops/entrywalk.h"
#include "platform/devicefileops.h"
#include "platform/devicefs.h"
#include "platform/devicepath.h"

namespace {

// Walks one folder's tree into `tally`, with the files' sizes when asked for.
void tallyTree(const QString& folder, bool sizes, EntryTally& tally) {
    // Always returns true, so every child is visited; a folder whose walk cannot be read still
    // counts itself.
    const auto child = [&](const QString& name, bool isFolder, std::uint64_t size) {
        if (isFolder) {
            tallyTree(DevicePath::join(folder, name), sizes, tally);
        } else {
            ++tally.files;
            tally.bytes += size;
        }
        return true;
    };
    if (sizes)
        EntryWalk::forEachChildSized(folder, child);
    else
        EntryWalk::forEachChild(
            folder, [&](const QString& name, bool isFolder) { return child(name, isFolder, 0); });
    ++tally.folders;
}

std::uint64_t fileSize(const QString& path) {
    FindData data;
    // A link or any other non-file entry, or a file whose find data cannot be read, adds no bytes.
    if (DeviceFs::entryType(path) != DeviceFs::EntryType::File || !DeviceFs::findData(path, data))
        return 0;
    // Joins the two 32-bit halves: sizeHigh 1 and sizeLow 0 give 4294967296.
    return (std::uint64_t(data.sizeHigh) << 32) | data.sizeLow;
}

EntryTally tallyEntries(std::span<const FileOpEntry> entries, bool sizes) {
    EntryTally tally;
    for (const FileOpEntry& entry : entries) {
        const QString path = DevicePath::join(entry.folder, entry.name);
        if (entry.kind == File) {
            ++tally.files;
            if (sizes)
                tally.bytes += fileSize(path);
        } else if (entry.kind == Folder) {
            // A Folder entry that cannot be walked, such as a link to a folder, counts as one
            // folder without being entered.
            if (EntryWalk::isWalkableFolder(entry, path))
                tallyTree(path, sizes, tally);
            else
                ++tally.folders;
        }
    }
    return tally;
}

} // namespace

int CountEntries(std::span<const FileOpEntry> entries) {
    const EntryTally tally = tallyEntries(entries, false);
    return int(tally.folders + tally.files);
}

EntryTally CountContents(std::span<const FileOpEntry> entries) {
    return tallyEntries(entries, true);
}

EntryTally CountTree(const QString& folder) {
    EntryTally tally;
    tallyTree(folder, true, tally);
    return tally;
}
