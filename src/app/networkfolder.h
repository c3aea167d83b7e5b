#pragma once

class QWidget;
class Registry;

// Whether the network redirector shows the network folder ("RegisterFSRoot"
// under HKEY_LOCAL_MACHINE\Comm\Redir). When it does not, asks the user to
// switch it on; switching it on only takes effect after a restart, so the
// answer is still no then.
bool networkFolderEnabled(Registry& registry, QWidget* mainWindow);
