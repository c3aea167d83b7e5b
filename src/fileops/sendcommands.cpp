/*
 * Commands that act on the view's selection and then refresh the view or the folder tree.
 * Shortcut, copy and move commands gather the whole selection through CollectSelection. Infrared
 * sending and preferred applications take only the first selected row, and only when it is a file.
 * BuildAppMenu fills m_apps and RunPreferredApp indexes it, so the table must be read before an
 * index from its menu is run. A preferred application that is a folder becomes a shortcut target
 * instead of a program.
 */
#include "fileops/sendcommands.h"

#include "common/appsettings.h"
#include "fileops/collectselection.h"
#include "fileops/makeshortcut.h"
#include "fileops/startcopymove.h"
#include "platform/devicefileops.h"
#include "platform/devicepath.h"
#include "platform/fileattributes.h"
#include "platform/waitcursor.h"
#include "shell/shellexecute.h"
#include "tree/folderbrowsedialog.h"
#include "tree/foldertree.h"
#include "view/folderview.h"

namespace {

// Links are followed: a shortcut's target may well be one.
bool isFolder(const QString& path) {
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit included. It is tested first so
    // that an unreadable path counts as neither folder nor file.
    const std::uint32_t attributes = DeviceFs::attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool isFile(const QString& path) {
    const std::uint32_t attributes = DeviceFs::attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

SendCommands::SendCommands(FolderView& view, Registry& registry, const AppSettings& app,
                           QWidget* mainWindow)
    : m_view(view), m_registry(registry), m_app(app), m_mainWindow(mainWindow) {}

void SendCommands::ShortcutHere() {
    WaitCursor wait;
    const QString folder = m_view.currentPath();
    for (const FileOpEntry& entry : CollectSelection(m_view))
        MakeShortcut(m_view.settings(), folder, entry.folder, entry.name);
    m_view.list(folder, 0);
}

void SendCommands::SendShortcutTo(const std::optional<QString>& folder) {
    QString target;
    if (folder) {
        target = *folder;
    } else {
        FolderPicker picker{QStringLiteral("Create shortcut to"), m_view.currentPath()};
        // Any result from the browse dialog other than 1 leaves without making shortcuts.
        if (BrowseForFolder(m_mainWindow, picker, m_view.currentPath(), m_app.MyDocumentsName) != 1)
            return;
        target = picker.result;
    }
    // The comparison is made before the shortcuts exist and ignores case. The view is relisted
    // only when the target is the folder already shown, e.g. target "\Temp" while "\temp" is
    // shown.
    const bool shown = target.compare(m_view.currentPath(), Qt::CaseInsensitive) == 0;
    {
        // The block limits the wait cursor to the shortcut loop, so it is gone before the relist.
        WaitCursor wait;
        for (const FileOpEntry& entry : CollectSelection(m_view))
            MakeShortcut(m_view.settings(), target, entry.folder, entry.name);
    }
    if (shown)
        m_view.list(m_view.currentPath(), 0);
}

// Copy and move share one path: pick a folder, run StartCopyMove, then sync the tree and relist.
// An empty selection after a confirmed pick returns without any refresh, even when the dialog
// changed folders.
void SendCommands::sendEntries(bool move) {
    FolderPicker picker{move ? QStringLiteral("Move file to") : QStringLiteral("Copy file to"),
                        m_view.currentPath()};
    bool ran = false;
    if (BrowseForFolder(m_mainWindow, picker, m_view.currentPath(), m_app.MyDocumentsName) == 1) {
        std::vector<FileOpEntry> entries = CollectSelection(m_view);
        if (entries.empty())
            return;
        FileOpJob job;
        job.windowsFolder = m_app.WindowsFolder;
        // ran is true only when StartCopyMove returns 1. A refusal returns 2 and skips the refresh
        // unless the picker changed folders.
        ran = StartCopyMove(m_mainWindow, job, picker.result, entries, move) == 1;
    }
    // Folders made or renamed in the dialog show even when it was cancelled.
    if (!ran && !picker.changed)
        return;
    // The tree stays null until setTree is called, and then only the view is relisted.
    if (m_tree)
        m_tree->SyncToPath(picker.result, true, true);
    m_view.list(m_view.currentPath(), move ? 1 : 0);
}

void SendCommands::SendViaIr() {
    // Only the first selected row is sent, and only when it is a File. Any other kind leaves at
    // once.
    const int row = m_view.firstSelectedRow();
    if (row < 0 || m_view.model().item(row).kind != File)
        return;
    const FileItem& item = m_view.model().item(row);
    // beam.exe in the Windows folder is preferred, with irsquirt.exe as the fallback. The fallback
    // is checked again below because it may be absent as well.
    const QString beam = DevicePath::join(m_app.WindowsFolder, QStringLiteral("beam.exe"));
    const QString program =
        isFile(beam) ? beam : DevicePath::join(m_app.WindowsFolder, QStringLiteral("irsquirt.exe"));
    // Where the device's infrared programs are absent, there is nothing to start.
    if (!isFile(program))
        return;
    ShellExecute::open(m_registry, program, DevicePath::join(item.folder, item.name),
                       m_app.WindowsFolder, m_app.WindowsFolder);
}

const std::vector<PreferredApp>& SendCommands::BuildAppMenu() {
    // The table is read again on every call. An index from a menu built earlier now refers to the
    // new table.
    m_apps = readPreferredApps(m_app.SendAppPath);
    return m_apps;
}

void SendCommands::RunPreferredApp(int index) {
    const int row = m_view.firstSelectedRow();
    // An index outside the table last read by BuildAppMenu, no selection, or a selected row that
    // is not a File does nothing.
    if (index < 0 || index >= int(m_apps.size()) || row < 0 ||
        m_view.model().item(row).kind != File)
        return;
    const FileItem& item = m_view.model().item(row);
    QString parameter = DevicePath::join(item.folder, item.name);
    // With CheckQAdd set the path is wrapped in double quotes, so \Temp\a b.txt is passed as
    // "\Temp\a b.txt".
    if (m_app.CheckQAdd)
        parameter = QLatin1Char('"') + parameter + QLatin1Char('"');
    const QString program = m_apps[size_t(index)].program;
    // A preferred entry that names a folder makes shortcuts there to the whole selection, not only
    // the first file. No program is started and the parameter goes unused.
    if (isFolder(program)) {
        SendShortcutTo(program);
        return;
    }
    // An empty program name starts nothing.
    if (!program.isEmpty())
        ShellExecute::open(m_registry, program, parameter, QString(), m_app.WindowsFolder);
}
