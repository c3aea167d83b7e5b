/*
 * Picks the pane Tab or Shift+Tab moves to. Going forward cycles List, Address, Tree, then back to
 * List; going backward cycles List, Tree, Address, then back to List. Hidden panes are skipped,
 * and Other means the focus stays.
 */
#include "app/focuscycle.h"

FocusPane nextFocus(FocusPane from, bool forward, bool treeShown, bool addressShown) {
    if (forward) {
        switch (from) {
        case FocusPane::List:
            return addressShown ? FocusPane::Address
                   : treeShown  ? FocusPane::Tree
                                : FocusPane::Other;
        case FocusPane::Tree:
            return FocusPane::List;
        default:
            return treeShown ? FocusPane::Tree : FocusPane::List;
        }
    }
    switch (from) {
    case FocusPane::List:
        return treeShown ? FocusPane::Tree : addressShown ? FocusPane::Address : FocusPane::Other;
    case FocusPane::Tree:
        return addressShown ? FocusPane::Address : FocusPane::List;
    default:
        return FocusPane::List;
    }
}
