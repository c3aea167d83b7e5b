#pragma once

class QWidget;

// The host's network connection dialogs, with the results the commands
// expect: 0 when a share was connected or disconnected, -1 when the user
// cancelled or the desktop has no tool for it, another value when it failed.
namespace NetworkDialogs {

constexpr int Cancelled = -1;

// Asks for a share's location (and, if it needs them, a user name and
// password) and mounts it.
int connectShare(QWidget* owner);
// Lets the user pick one of the mounted network shares and unmounts it.
int disconnectShare(QWidget* owner);

} // namespace NetworkDialogs
