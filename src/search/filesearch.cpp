#include "search/filesearch.h"

#include "search/runsearch.h"
#include "search/searchdialog.h"
#include "view/folderview.h"

void FileSearch(FolderView& view, QWidget* mainWindow, const QString& myDocumentsName) {
    SearchDialog dialog(mainWindow, view.currentPath(), myDocumentsName);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog is gone from the screen before the search starts.
    RunSearch(dialog.criteria(), view.searchResults());
    view.goToPath(FolderView::SearchFolder);
}
