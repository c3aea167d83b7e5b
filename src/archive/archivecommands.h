#pragma once

#include "archive/archiveoperations.h"

// The list's archive commands, with the settings of the view. Each lists
// the folder shown again after a success (the tree re-reads it).

// "ZIP/LHA Archive..." on the selection, into an archive of the chosen
// format. The tree's own command shows its folder as the single selected
// entry of the list and calls this.
bool CompressSelection(ArchiveContext& context);
// "Extract" on the selection.
bool ExtractSelection(ArchiveContext& context);
// Opening the archive at `path` when archives open here: the selection is
// extracted as "Extract" does when it holds that archive; otherwise (a path
// typed into the address bar) that archive alone.
bool ExtractOpenedArchive(ArchiveContext& context, const QString& path);
