#pragma once

#include <QString>

#include <functional>

// The enabled and checked states of the menu items and toolbar buttons,
// worked out from the application's state. A menu item and its toolbar button
// share one state: "grayed" and "indeterminate" are both disabled.
class CommandStates {
public:
    // Where the states go: the actions of the menu bar and the toolbar.
    struct Sink {
        std::function<void(int command, bool enabled)> setEnabled;
        std::function<void(int command, bool checked)> setChecked;
    };

    // What the selection of the list holds.
    struct ListSelection {
        int count = 0;               // selected entries, ".." not counted
        bool parentSelected = false; // ".." is selected
        bool firstIsFile = false;    // the first selected entry is a file
    };

    explicit CommandStates(Sink sink);

    // Facts the updates depend on.
    void setArchivers(bool lha, bool zip) { m_lha = lha, m_zip = zip; }
    void setArchiveFormat(int format) { m_archiveFormat = format; }
    void setPreferredAppCount(int count) { m_preferredApps = count; }

    void SetViewStyleChecks(int viewStyle, bool lineSelect);
    void SetSortChecks(int sortKey, bool ascending);
    void SetModifierChecks(bool ctrlKeyMode, bool shiftKeyMode);
    void SetStatusBarCheck(bool shown);
    void SetFolderTreeCheck(bool shown);
    void SetDragDropModeCheck(bool on);
    void SetToolbarCheck(bool shown);
    void SetAddressBarCheck(bool shown);

    void SetUpEnabled(bool enabled);
    void SetBackEnabled(bool enabled);
    void SetForwardEnabled(bool enabled);

    void UpdateForListSelection(const ListSelection& selection, const QString& currentPath);
    void UpdateForTreeFocus();
    void UpdateForAddressFocus(bool clipboardHasText);
    void UpdateArchiveItems();
    void UpdateForSearchFolder(const QString& path);
    void SetPasteEnabled(bool enabled, bool alsoPasteShortcut);
    void UpdatePasteFromText(bool clipboardHasText);
    void UpdatePasteFromFiles(bool fileClipboardHasEntries);

private:
    void enable(std::initializer_list<int> commands, bool enabled);
    void enablePreferredApps(bool enabled);

    Sink m_sink;
    bool m_lha = false;
    bool m_zip = false;
    int m_archiveFormat = 2;
    int m_preferredApps = 0;
};
