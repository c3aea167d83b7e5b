#pragma once

class CommandActions;
class QMenu;
class QMenuBar;
class QWidget;

// The menu bar: "&File", "&Edit", "&View", "&Tools". Returns the File
// menu's "Send T&o" submenu, which the preferred applications join.
QMenu* buildMenuBar(QMenuBar* bar, CommandActions& actions);
// The "&Go" pop-up of the toolbar's "Go to" button.
QMenu* buildGoMenu(QWidget* parent, CommandActions& actions);
