/*
 * Checks and sets the registry value that switches the network folder on, and asks the user before
 * setting it. networkFolderEnabled reads the switch first. Only when it is off does it ask, write
 * the switch through switchNetworkFolderOn and show a soft-reset notice. Both helpers open the
 * same key under HKEY_LOCAL_MACHINE.
 */
#include "app/networkfolder.h"

#include "platform/registry.h"

#include <QMessageBox>

namespace {

const QString redirectorKey = QStringLiteral("Comm\\Redir");
const QString registerValue = QStringLiteral("RegisterFSRoot");
const QString caption = QStringLiteral("Network Folder");

} // namespace

bool networkFolderSwitchedOn(Registry& registry) {
    const auto key = registry.createKey(RegRoot::LocalMachine, redirectorKey);
    if (!key)
        return false;
    // Only a real number counts: text that happens to fill four bytes is not one.
    const RegRead read = registry.readValue(*key, registerValue, 4);
    // The type and size are checked before decodeDword, so a value that is not four bytes is never
    // decoded, and a stored 0 counts as off.
    return read.ok() && read.type == REG_DWORD && read.data.size() == 4 &&
           Registry::decodeDword(read.data) != 0;
}

bool switchNetworkFolderOn(Registry& registry) {
    const auto key = registry.createKey(RegRoot::LocalMachine, redirectorKey);
    if (!key)
        return false;
    registry.writeDword(*key, registerValue, 1);
    return true;
}

bool networkFolderEnabled(Registry& registry, QWidget* mainWindow) {
    if (networkFolderSwitchedOn(registry))
        return true;
    QMessageBox question(
        QMessageBox::Question, caption,
        QStringLiteral("The 'Network' folder is not enabled :\ndo you want to enable it?"),
        QMessageBox::Yes | QMessageBox::No, mainWindow);
    // A "No" answer and a failed key open both end here, with no notice.
    if (question.exec() != QMessageBox::Yes || !switchNetworkFolderOn(registry))
        return false;
    QMessageBox notice(QMessageBox::Warning, caption,
                       QStringLiteral("Soft-reset your device to activate the changes.\nAfter "
                                      "reset, run this command again."),
                       QMessageBox::Ok, mainWindow);
    notice.exec();
    // Still false after the switch is written, because it only works after a reset, so the
    // caller's command stops for now.
    return false;
}
