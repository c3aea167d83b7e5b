#pragma once

class FolderView;

// Copy Name and Copy Path: the first selected entry's name, or its device
// path, as text on the system clipboard. Nothing without a selection, and no
// path for the ".." row.
void CopyEntryName(FolderView& view);
void CopyEntryPath(FolderView& view);

// Every row, the ".." row included, selected; or each row's selection flipped.
void SelectAllRows(FolderView& view);
void InvertSelection(FolderView& view);
