#pragma once

#include <Qt>

// What a key pressed in the list or the tree stands for.
struct KeyAction {
    enum Kind { Nothing, Command, ContextMenu, FocusAddress };
    Kind kind = Nothing;
    int command = 0;

    bool operator==(const KeyAction&) const = default;
};

// The one key map of the panes. `ctrl` and `alt` are the modifier keys held at
// the moment of the key (sticky modes included).
KeyAction keyToCommand(int key, bool ctrl, bool alt);
