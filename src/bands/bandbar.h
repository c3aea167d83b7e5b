#pragma once

#include "bands/bandlayout.h"
#include "bands/commandstates.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <vector>

class AddressBar;
class QAction;
class BandFrame;
class CommandActions;
class QMenu;
class QMenuBar;
class QToolBar;
class Registry;

// The command bands at the top of the main window: the menu bar, the toolbar
// and the address bar, in rows the user can rearrange by their grippers. It
// also keeps the states of the commands.
class BandBar : public QWidget {
    Q_OBJECT
public:
    BandBar(Registry& registry, QWidget* parent = nullptr);
    ~BandBar() override;

    // Builds the three bands in their stored order and loads the recent list.
    void Create();
    // Stores the band layout and the recent list.
    void Destroy();

    void ShowBand(int id, bool show);
    void ToggleToolbar();
    void ToggleAddressBar();
    bool toolbarVisible() const { return m_toolbarVisible; }
    bool addressVisible() const { return m_addressVisible; }

    CommandStates& states() { return m_states; }
    CommandActions& actions() { return *m_actions; }
    AddressBar* addressCombo() const { return m_address; }
    QToolBar* toolBar() const { return m_toolBar; }
    QMenuBar* menuBar() const { return m_menuBar; }
    // Pops the Go menu up under the toolbar's "Go to" button.
    void ShowGoMenu();
    QMenu* goMenu() const { return m_goMenu; }
    QMenu* favoritesMenu() const { return m_favoritesMenu; }
    // The user paths in the Go menu, before "&User Path...", each labelled
    // with its last component and its key (Alt+1 ... Alt+9, Alt+0), then a
    // separator; none, nothing.
    void InsertUserPaths(const QStringList& paths);
    void RemoveUserPaths();
    // The preferred applications at the end of the File menu's Send To
    // submenu, after a separator; none, no separator.
    void setPreferredApps(const QStringList& labels);

    // The bands in display order with their current widths.
    BandRecords bandRecords() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void commandTriggered(int command);
    // The bands changed height: the main window lays out its panes again.
    void heightChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Band {
        BandRecord record;
        BandFrame* frame = nullptr;
    };

    using Rows = std::vector<std::vector<size_t>>;

    void buildToolBar();
    void layoutBands();
    int heightForWidth(int width) const override;
    // Rows of indexes into m_bands: every band, as the row breaks make them.
    Rows allRows() const;
    // The same rows with their visible bands only; rows left empty are dropped.
    Rows rows() const;
    // Puts the bands in the order of `rows`, each row after the first starting
    // with a break.
    void arrangeRows(const Rows& rows);
    void onDragStarted(BandFrame* frame, QPoint globalPos);
    void onDragMoved(BandFrame* frame, QPoint globalPos);
    // Moves the band to where the pointer is: into the row under it, before
    // the first band whose middle lies right of it; below the bar, to a row
    // of its own.
    bool moveBandTo(size_t index, QPoint pos);
    size_t indexOf(const BandFrame* frame) const;
    Band* bandById(int id);

    Registry& m_registry;
    CommandActions* m_actions;
    CommandStates m_states;
    QMenuBar* m_menuBar = nullptr;
    QToolBar* m_toolBar = nullptr;
    AddressBar* m_address = nullptr;
    QMenu* m_goMenu = nullptr;
    QMenu* m_favoritesMenu = nullptr;
    QList<QAction*> m_userPathItems; // and their separator
    QMenu* m_sendToMenu = nullptr;
    QAction* m_preferredAppSeparator = nullptr;
    QList<QAction*> m_preferredAppItems;
    std::vector<Band> m_bands;
    bool m_toolbarVisible = true;
    bool m_addressVisible = true;
    int m_grabOffset = 0; // where the gripper was taken, from the band's left edge
    int m_lastHeight = 0;
};
