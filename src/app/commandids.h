#pragma once

// Command identifiers. Menus, the toolbar, keys and pane events all end in
// one of these numbers.
enum CommandId : int {
    CmdExit = 40025,
    CmdGoBack = 40036,
    CmdGoForward = 40037,
    CmdGoDesktop = 40049,
    CmdGoRoot = 40051,
    CmdGoMyDocuments = 40052,
    CmdGoStartMenu = 40057,
    CmdViewDetailed = 40062,
    CmdSortType = 40065,
    CmdSortName = 40066,
    CmdSortReverse = 40067,
    CmdSortSize = 40068,
    CmdSortDate = 40069,
    CmdCycleViewStyle = 40071,
    CmdRefresh = 40072,
    CmdGoUp = 40073,
    CmdViewDetailedLineSelect = 4075,
    CmdViewMedium = 59408,
    CmdViewLarge = 59409,
    CmdViewSmall = 59410,
    CmdUserPathFirst = 50100,
    CmdUserPathLast = 50109,
};
