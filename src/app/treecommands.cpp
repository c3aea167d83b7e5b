// The file commands with the tree focused: each acts on the tree's selected
// folder as the list's own command would on a one-entry selection, then the
// list shows that folder (or what is left of its path).

#include "app/appframe.h"
#include "archive/archivecommands.h"
#include "bands/bandbar.h"
#include "common/commandids.h"
#include "fileops/deletecommand.h"
#include "fileops/selectioncommands.h"
#include "platform/devicefileops.h"
#include "tree/foldertree.h"

#include <functional>

bool AppFrame::runTreeCommand(int command) {
    bool afterwardsExisting = false;
    bool listAfterwards = true;
    std::function<void()> operation;
    switch (command) {
    case CmdCopy:
        operation = [this] { m_clipboard.CopySelection(); };
        break;
    case CmdCut:
        operation = [this] { m_clipboard.CutSelection(); };
        break;
    case CmdDelete:
        operation = [this] {
            DeleteSelection(m_folderView, m_tree, this, m_settings.WindowsFolder);
        };
        afterwardsExisting = true;
        break;
    case CmdMoveTo:
        operation = [this] { m_sending.MoveTo(); };
        afterwardsExisting = true;
        break;
    case CmdCopyTo:
        operation = [this] { m_sending.CopyTo(); };
        break;
    case CmdShortcut:
        operation = [this] { m_sending.ShortcutHere(); };
        break;
    case CmdSendShortcutTo:
        operation = [this] { m_sending.SendShortcutTo(); };
        break;
    case CmdSendIr:
        operation = [this] { m_sending.SendViaIr(); };
        break;
    case CmdProperties:
        operation = [this] { showProperties(); };
        afterwardsExisting = true; // the sheet may have renamed the folder
        break;
    case CmdArchive: {
        operation = [this] {
            ArchiveContext archive{m_folderView, m_tree, this};
            CompressSelection(archive);
        };
        // The archive may open its own folder in the list.
        const ViewSettings& view = m_folderView.settings().view;
        listAfterwards = !view.OpenExtractFolder && !view.ExtractInPlace;
        break;
    }
    case CmdCopyName:
        operation = [this] { CopyEntryName(m_folderView); };
        break;
    case CmdCopyPath:
        operation = [this] { CopyEntryPath(m_folderView); };
        break;
    default:
        return false;
    }
    const QString path = m_tree->SelectedPath();
    // The root and the search results are no entry of a folder: nothing to act on.
    if (!path.isEmpty() && path != FolderView::SearchFolder) {
        m_folderView.showSingle(path);
        operation();
    }
    if (listAfterwards)
        m_folderView.list(afterwardsExisting ? DeviceFs::existingPart(path) : path, 0);
    return true;
}

void AppFrame::treeGoUp() {
    QTreeWidgetItem* selected = m_tree->currentItem();
    if (selected && selected->parent())
        m_tree->setCurrentItem(selected->parent());
    m_folderView.list(m_tree->SelectedPath(), 0);
}
