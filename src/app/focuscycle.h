#pragma once

// The windows that Tab and Shift+Tab move between.
enum class FocusPane { List, Tree, Address, Other };

// Where the focus goes from `from`; Other means it stays where it is. The tree
// and the address field take part only while they are shown.
FocusPane nextFocus(FocusPane from, bool forward, bool treeShown, bool addressShown);
