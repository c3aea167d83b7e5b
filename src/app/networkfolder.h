#pragma once

class QWidget;
class Registry;

// The network redirector's switch for the network folder: "RegisterFSRoot"
// under HKEY_LOCAL_MACHINE\Comm\Redir.

// Whether the switch is on (a nonzero number); a registry failure counts as off.
bool networkFolderSwitchedOn(Registry& registry);
// Turns the switch on; false when its key cannot be opened.
bool switchNetworkFolderOn(Registry& registry);

// Whether the network folder is enabled. When it is not, asks the user to
// switch it on; that only takes effect after a restart, so the answer is
// still no then.
bool networkFolderEnabled(Registry& registry, QWidget* mainWindow);
