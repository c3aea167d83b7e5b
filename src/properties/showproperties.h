#pragma once

struct PropsContext;
class FolderView;
class QWidget;

// Shows the modal property sheet of the context's entries, owned by the main
// window, and applies what a single entry's sheet changed once it is closed
// with OK. True when at least one change was made: the caller lists the
// folder again (the folder shown under the context's new name). Several
// entries get a sheet that changes nothing; no entry, or one that is neither
// a file nor a folder, gets none.
//
//   selection:  PropsContext::ofSelection(CollectSelection(view))
//   nothing selected:  PropsContext::ofFolder(currentPath), or ofRoot() at the root
bool ShowProperties(QWidget* mainWindow, FolderView& view, PropsContext& context);
