/*
 * Turns the keys held and the drop menu's choice into whether to ask and what the drop does.
 */
#include "fileops/dropdecision.h"

#include "common/commandids.h"

bool dropAsks(bool shiftHeld, bool shiftKeyMode, bool alwaysAsk) {
    return shiftHeld || shiftKeyMode || alwaysAsk;
}

DropOperation dropOperation(int choice, bool ctrlHeld, bool ctrlKeyMode, bool altHeld) {
    // Copy is tested before Shortcut, so Ctrl and Alt held together copy.
    if (choice == CmdDropCopy || ctrlHeld || ctrlKeyMode)
        return DropOperation::Copy;
    if (choice == CmdDropShortcut || altHeld)
        return DropOperation::Shortcut;
    return DropOperation::Move;
}
