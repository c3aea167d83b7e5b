/*
 * Translates a key and the held Ctrl and Alt into one KeyAction. The tests run in a fixed order,
 * so an earlier match wins: Alt with an arrow for history, Backspace, digits with Ctrl or Alt,
 * Ctrl letters, the context-menu chords, and last the function keys and Delete, whatever the
 * modifiers. Any other key gives Nothing.
 */
#include "app/keymap.h"

#include "common/commandids.h"

namespace {

KeyAction command(int id) {
    return KeyAction{KeyAction::Command, id};
}

// Digit keys 1..9 then 0 give offsets 0..9.
int digitOffset(int key) {
    // Example: Key_3 minus Key_1 gives 2. Key_0 gives 9, so 0 comes after 9 as on the keyboard
    // row. Any other key gives -1.
    if (key >= Qt::Key_1 && key <= Qt::Key_9)
        return key - Qt::Key_1;
    return key == Qt::Key_0 ? 9 : -1;
}

int ctrlLetterCommand(int key) {
    switch (key) {
    case Qt::Key_Q:
        return CmdExit;
    case Qt::Key_C:
        return CmdCopy;
    case Qt::Key_X:
        return CmdCut;
    case Qt::Key_V:
        return CmdPaste;
    case Qt::Key_A:
        return CmdSelectAll;
    case Qt::Key_F:
        return CmdFileSearch;
    case Qt::Key_R:
        return CmdRefresh;
    case Qt::Key_O:
        return CmdCopyTo;
    case Qt::Key_T:
        return CmdMoveTo;
    case Qt::Key_S:
        return CmdSendShortcutTo;
    case Qt::Key_L:
        return CmdCycleViewStyle;
    case Qt::Key_P:
        return CmdProperties;
    case Qt::Key_D:
        return CmdDelete;
    case Qt::Key_N:
        return CmdNewFolder;
    case Qt::Key_B:
        return CmdParameters;
    case Qt::Key_I:
        return CmdFavoritesAdd;
    case Qt::Key_U:
        return CmdUserPathOrganize;
    default:
        return CmdNone;
    }
}

} // namespace

KeyAction keyToCommand(int key, bool ctrl, bool alt) {
    if (key == Qt::Key_Right && alt)
        return command(CmdGoForward);
    if (key == Qt::Key_Left && alt)
        return command(CmdGoBack);
    if (key == Qt::Key_Backspace)
        return command(CmdGoUp);
    // Example: Ctrl+3 gives CmdPreferredAppFirst + 2, and Alt+0 gives CmdUserPathFirst + 9. A
    // digit with neither modifier falls through and ends as Nothing.
    if (const int digit = digitOffset(key); digit >= 0) {
        // Ctrl is tested before Alt.
        if (ctrl)
            return command(CmdPreferredAppFirst + digit);
        if (alt)
            return command(CmdUserPathFirst + digit);
    }
    if (ctrl) {
        if (const int id = ctrlLetterCommand(key))
            return command(id);
        if (key == Qt::Key_M)
            return KeyAction{KeyAction::ContextMenu, 0};
    }
    // Catches the Control key itself arriving while Alt is already held.
    if (key == Qt::Key_Control && alt)
        return KeyAction{KeyAction::ContextMenu, 0};
    switch (key) {
    case Qt::Key_F2:
        return command(CmdRename);
    case Qt::Key_F3:
        return command(CmdFileSearch);
    case Qt::Key_F4:
        return command(CmdOptions);
    case Qt::Key_F5:
        return command(CmdRefresh);
    case Qt::Key_F6:
        return KeyAction{KeyAction::FocusAddress, 0};
    case Qt::Key_Delete:
        return command(CmdDelete);
    default:
        // The default KeyAction is Nothing with command 0.
        return {};
    }
}
