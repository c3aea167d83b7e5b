#pragma once

#include "fileops/fileopentry.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class FolderTree;
class FolderView;
class QWidget;

// The list's own clipboard of entries: Cut and Copy remember the selected
// entries and the folder they were taken from; Paste copies or moves them
// into the folder shown, Paste Shortcut makes shortcuts to them there. It
// holds entries exactly while `count()` is above 0, and lives as long as the
// main window, across folders.
class FileClipboard {
public:
    // `setPasteEnabled` switches Paste and Paste Shortcut on or off together.
    FileClipboard(FolderView& view, QWidget* mainWindow, const QString& windowsFolder,
                  std::function<void(bool)> setPasteEnabled);

    void setTree(FolderTree* tree) { m_tree = tree; }

    int count() const { return int(m_entries.size()); }
    bool isCut() const { return m_cut; }
    const QString& folder() const { return m_folder; }
    const std::vector<FileOpEntry>& entries() const { return m_entries; }

    void CutSelection();
    void CopySelection();
    // Into the folder shown, or into `target` (a drop). `refresh` lists the
    // folder shown again afterwards; a drop lists by itself.
    void PasteClipboard(bool refresh, const std::optional<QString>& target = std::nullopt);
    void PasteShortcuts(bool refresh, const std::optional<QString>& target = std::nullopt);
    void ClearClipboard();

private:
    bool take(bool cut);

    FolderView& m_view;
    QWidget* m_mainWindow;
    const QString& m_windowsFolder;
    std::function<void(bool)> m_setPasteEnabled;
    FolderTree* m_tree = nullptr;
    std::vector<FileOpEntry> m_entries;
    bool m_cut = false;
    QString m_folder;
};
