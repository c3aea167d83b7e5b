/*
 * Turns application facts into enabled and checked states and pushes them through the Sink's two
 * callbacks, one command at a time. The Set methods each set a fixed group of items. The Update
 * methods set whole groups for one focus or selection, and some call others, so their order
 * decides which call wins. The archiver and preferred-app facts must be set before the updates
 * that read them.
 */
#include "bands/commandstates.h"

#include "common/commandids.h"

namespace {

// Compared whole against the current path in UpdateForSearchFolder.
const QString searchFolder = QStringLiteral("File Search");

// The file commands that need a real selection.
constexpr std::initializer_list<int> selectionCommands = {
    CmdParameters, CmdShortcut,       CmdDelete, CmdRename, CmdProperties, CmdCopyTo,
    CmdMoveTo,     CmdSendShortcutTo, CmdCut,    CmdCopy,   CmdCopyName,   CmdCopyPath};

} // namespace

CommandStates::CommandStates(Sink sink) : m_sink(std::move(sink)) {}

void CommandStates::enable(std::initializer_list<int> commands, bool enabled) {
    for (int command : commands)
        m_sink.setEnabled(command, enabled);
}

void CommandStates::enablePreferredApps(bool enabled) {
    // Preferred apps take consecutive commands from CmdPreferredAppFirst; a count of 0 touches
    // none.
    for (int index = 0; index < m_preferredApps; ++index)
        m_sink.setEnabled(CmdPreferredAppFirst + index, enabled);
}

void CommandStates::SetViewStyleChecks(int viewStyle, bool lineSelect) {
    // View style 0 is large, 2 medium, 3 small and 1 detailed, split by line selection: style 1
    // with lineSelect checks only the line-select item, and any other value checks none.
    m_sink.setChecked(CmdViewLarge, viewStyle == 0);
    m_sink.setChecked(CmdViewMedium, viewStyle == 2);
    m_sink.setChecked(CmdViewSmall, viewStyle == 3);
    m_sink.setChecked(CmdViewDetailed, viewStyle == 1 && !lineSelect);
    m_sink.setChecked(CmdViewDetailedLineSelect, viewStyle == 1 && lineSelect);
}

void CommandStates::SetSortChecks(int sortKey, bool ascending) {
    m_sink.setChecked(CmdSortName, sortKey == 0);
    m_sink.setChecked(CmdSortType, sortKey == 1);
    m_sink.setChecked(CmdSortSize, sortKey == 2);
    m_sink.setChecked(CmdSortDate, sortKey == 3);
    // Reverse is checked when the order is descending.
    m_sink.setChecked(CmdSortReverse, !ascending);
}

void CommandStates::SetModifierChecks(bool ctrlKeyMode, bool shiftKeyMode) {
    m_sink.setChecked(CmdCtrlKeyMode, ctrlKeyMode);
    m_sink.setChecked(CmdShiftKeyMode, shiftKeyMode);
}

void CommandStates::SetStatusBarCheck(bool shown) {
    m_sink.setChecked(CmdStatusBar, shown);
}
void CommandStates::SetFolderTreeCheck(bool shown) {
    m_sink.setChecked(CmdFolderTree, shown);
}
void CommandStates::SetDragDropModeCheck(bool on) {
    m_sink.setChecked(CmdDragDropMode, on);
}
void CommandStates::SetToolbarCheck(bool shown) {
    m_sink.setChecked(CmdToolBar, shown);
}
void CommandStates::SetAddressBarCheck(bool shown) {
    m_sink.setChecked(CmdAddressBar, shown);
}

void CommandStates::SetUpEnabled(bool enabled) {
    m_sink.setEnabled(CmdGoUp, enabled);
}
void CommandStates::SetBackEnabled(bool enabled) {
    m_sink.setEnabled(CmdGoBack, enabled);
}
void CommandStates::SetForwardEnabled(bool enabled) {
    m_sink.setEnabled(CmdGoForward, enabled);
}

void CommandStates::UpdateForListSelection(const ListSelection& selection,
                                           const QString& currentPath) {
    const bool any = selection.count > 0;
    // Open also works when ".." alone is selected, which the count leaves out.
    m_sink.setEnabled(CmdOpen, any || selection.parentSelected);
    enable(selectionCommands, any);
    const bool file = any && selection.firstIsFile;
    enable({CmdSendIr, CmdChooseProgram}, file);
    enablePreferredApps(file);
    // The archive items are worked out only when there is a selection; without one, both are off.
    if (any)
        UpdateArchiveItems();
    else
        enable({CmdArchive, CmdExtract}, false);
    // This runs last, so in the search folder it turns Shortcut and Archive off again after the
    // steps above enabled them.
    UpdateForSearchFolder(currentPath);
}

void CommandStates::UpdateForTreeFocus() {
    m_sink.setEnabled(CmdOpen, true);
    // With the tree focused, every selection command is enabled while the file-only commands are
    // off.
    enable(selectionCommands, true);
    UpdateArchiveItems();
    enable({CmdSendIr, CmdChooseProgram}, false);
    enablePreferredApps(false);
}

void CommandStates::UpdateForAddressFocus(bool clipboardHasText) {
    enable({CmdCut, CmdCopy}, true);
    enable({CmdOpen, CmdParameters, CmdShortcut, CmdDelete, CmdRename, CmdProperties, CmdSendIr,
            CmdCopyTo, CmdMoveTo, CmdSendShortcutTo, CmdChooseProgram, CmdCopyName, CmdCopyPath,
            CmdArchive, CmdExtract},
           false);
    enablePreferredApps(false);
    UpdatePasteFromText(clipboardHasText);
}

void CommandStates::UpdateArchiveItems() {
    // Format 1 archives with LHA and any other format with ZIP; extracting needs either one.
    m_sink.setEnabled(CmdArchive, m_archiveFormat == 1 ? m_lha : m_zip);
    m_sink.setEnabled(CmdExtract, m_lha || m_zip);
}

void CommandStates::UpdateForSearchFolder(const QString& path) {
    // Outside the search folder only New Folder is enabled again; the other three keep the state
    // set before.
    if (path == searchFolder)
        enable({CmdShortcut, CmdNewFolder, CmdPasteShortcut, CmdArchive}, false);
    else
        m_sink.setEnabled(CmdNewFolder, true);
}

void CommandStates::SetPasteEnabled(bool enabled, bool alsoPasteShortcut) {
    m_sink.setEnabled(CmdPaste, enabled);
    if (alsoPasteShortcut)
        m_sink.setEnabled(CmdPasteShortcut, enabled);
}

void CommandStates::UpdatePasteFromText(bool clipboardHasText) {
    // Paste Shortcut stays off; only plain Paste comes back when the clipboard has text.
    SetPasteEnabled(false, true);
    if (clipboardHasText)
        SetPasteEnabled(true, false);
}

void CommandStates::UpdatePasteFromFiles(bool fileClipboardHasEntries) {
    SetPasteEnabled(fileClipboardHasEntries, true);
}
