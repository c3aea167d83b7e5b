/*
 * Turns the list's selection into archive operations. Each command collects the selected entries,
 * reads the view's settings and passes both to the archive operations. After a success it lists
 * the current folder again with the second argument 1. All three extract routes go through one
 * helper, so they use the same settings.
 */
#include "archive/archivecommands.h"

#include "fileops/collectselection.h"
#include "platform/devicepath.h"
#include "view/folderview.h"

#include <algorithm>

namespace {

// Any nonzero view flag counts as true, and compressFolder serves as the extraction folder.
// Nothing is listed again when no archive was extracted.
bool extract(ArchiveContext& context, const std::vector<FileOpEntry>& entries) {
    const FolderViewSettings& settings = context.view.settings();
    if (!ExtractEntries(context, entries, settings.view.OpenExtractFolder != 0,
                        settings.view.AutoCreateFolder != 0, settings.view.ExtractInPlace != 0,
                        settings.compressFolder))
        return false;
    context.view.list(context.view.currentPath(), 1);
    return true;
}

} // namespace

bool CompressSelection(ArchiveContext& context) {
    const std::vector<FileOpEntry> entries = CollectSelection(context.view);
    // An empty selection fails before the save dialog appears.
    if (entries.empty())
        return false;
    const FolderViewSettings& settings = context.view.settings();
    if (!CompressEntries(context, context.view.currentPath(), entries, settings.view.ArchiveFormat,
                         settings.view.OpenExtractFolder != 0))
        return false;
    context.view.list(context.view.currentPath(), 1);
    return true;
}

bool ExtractSelection(ArchiveContext& context) {
    const std::vector<FileOpEntry> entries = CollectSelection(context.view);
    return !entries.empty() && extract(context, entries);
}

bool ExtractOpenedArchive(ArchiveContext& context, const QString& path) {
    const std::vector<FileOpEntry> selected = CollectSelection(context.view);
    // Compares each selected entry's full device path with the opened path. The archive counts as
    // selected only when that exact path is in the selection.
    const bool isSelected =
        std::any_of(selected.begin(), selected.end(), [&](const FileOpEntry& entry) {
            return DevicePath::join(entry.folder, entry.name) == path;
        });
    if (isSelected)
        return extract(context, selected);
    // Builds a lone File entry for the opened archive from its parent folder and its last path
    // component.
    const FileOpEntry opened{-1, File, DevicePath::parentOf(path), DevicePath::lastComponent(path),
                             0};
    return extract(context, {opened});
}
