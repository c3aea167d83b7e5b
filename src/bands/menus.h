#pragma once

class CommandActions;
class QMenu;
class QMenuBar;
class QWidget;

// The menu bar: "&File", "&Edit", "&View", "&Tools". Returns the File
// menu's "Send T&o" submenu, which the preferred applications join.
QMenu* buildMenuBar(QMenuBar* bar, CommandActions& actions);
struct GoMenu {
    QMenu* menu = nullptr;
    QMenu* favorites = nullptr; // its "F&avorites" submenu
};
// The "&Go" pop-up of the toolbar's "Go to" button.
GoMenu buildGoMenu(QWidget* parent, CommandActions& actions);
