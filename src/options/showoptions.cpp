/*
 * Opens the options sheet on a context built from the frame's and the view's settings. Afterwards
 * it brings the new settings into effect: the application menu, the system folders, the archive
 * format, the details style and a fresh listing of the current folder.
 */
#include "options/showoptions.h"

#include "app/appframe.h"
#include "bands/bandbar.h"
#include "bands/commandstates.h"
#include "common/commandids.h"
#include "options/optionscontext.h"
#include "options/optionssheet.h"
#include "tree/foldertree.h"
#include "view/folderlistwindow.h"

int ShowOptions(AppFrame& frame, bool& rebuildIcons) {
    FolderView& view = frame.folderView();
    rebuildIcons = false;
    int result = 0;
    {
        // The braces end the sheet and its context before the icon caches are rebuilt.
        OptionsContext context{frame.settings(),
                               view.settings(),
                               view.archivers(),
                               view.registry(),
                               &frame,
                               rebuildIcons,
                               [&frame] { frame.applyFont(); },
                               [&frame] { frame.favorites().BuildFavorites(); }};
        OptionsSheet sheet(context);
        result = sheet.exec() == QDialog::Accepted ? 1 : 0;
    }
    if (rebuildIcons) {
        view.smallIcons().BuildIconCache(false);
        view.largeIcons().BuildIconCache(true);
        // A rebuild counts as a change even after a cancelled sheet.
        result = 1;
    }
    if (result != 1)
        return result;

    frame.buildAppMenu();
    // Read before setSystemFolders, so that a changed Start Menu name can be detected afterwards.
    const QString startMenuName = view.specialFolderNames().startMenu;
    view.setSystemFolders(frame.settings());
    // The tree's folders take their images when they are read.
    if (view.specialFolderNames().startMenu != startMenuName && frame.treePane())
        frame.treePane()->Rebuild();
    frame.bands().states().setArchiveFormat(view.settings().view.ArchiveFormat);
    const ViewSettings& settings = view.settings().view;
    // Only the details style is set again, with line selection when ExtendedStyle is on.
    if (settings.ViewStyle == FolderListWindow::Details)
        view.setViewStyle(settings.ExtendedStyle ? CmdViewDetailedLineSelect : CmdViewDetailed);
    view.list(view.currentPath(), 1);
    return result;
}
