#pragma once

// What a drop of entries does, from the drop menu's choice and the keys held.
enum class DropOperation { Copy, Move, Shortcut };

// The drop menu is shown first when Shift is held, the Shift-key mode is on,
// or the user always wants to be asked.
bool dropAsks(bool shiftHeld, bool shiftKeyMode, bool alwaysAsk);

// The menu's choice comes first, then Ctrl (or the Ctrl-key mode) copies and
// Alt makes shortcuts; anything else moves. `choice` is 0 when no menu was
// shown, else the menu's choice other than CmdDropCancel.
DropOperation dropOperation(int choice, bool ctrlHeld, bool ctrlKeyMode, bool altHeld);
