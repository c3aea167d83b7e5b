/*
 * Tests the pure keyboard and layout helpers behind the main window without any window state.
 * `keyToCommand` maps a key with its Ctrl and Alt flags to a KeyAction kind and command id.
 * `nextFocus` gives the pane that takes focus going forward or back, given which panes are shown.
 * `layoutPanes` places the tree and list in the client area. `splitterDragSize` turns a pointer
 * position into a new tree size, or none when the pointer is too close to an edge.
 */
#include "common/commandids.h"
#include "app/focuscycle.h"
#include "app/keymap.h"
#include "app/panelayout.h"

#include <QTest>

// Declaring the metatype lets FocusPane serve as a QTest column type and be fetched with QFETCH.
Q_DECLARE_METATYPE(FocusPane)

class TestKeyMap : public QObject {
    Q_OBJECT

private slots:
    void keys_data();
    void keys();
    void focusCycle_data();
    void focusCycle();
    void layout_data();
    void layout();
    void splitterLimits();
};

void TestKeyMap::keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("command");
    // A kind and command of 0 stand for a key that is not mapped.
    const int command = KeyAction::Command;
    QTest::newRow("Alt+Right") << int(Qt::Key_Right) << false << true << command
                               << int(CmdGoForward);
    QTest::newRow("Alt+Left") << int(Qt::Key_Left) << false << true << command << int(CmdGoBack);
    QTest::newRow("Right alone") << int(Qt::Key_Right) << false << false << 0 << 0;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << false << false << command
                               << int(CmdGoUp);
    QTest::newRow("Alt+Backspace")
        << int(Qt::Key_Backspace) << false << true << command << int(CmdGoUp);
    // Ctrl with a digit gives consecutive ids from 50000, with 0 last: 1 gives 50000, 5 gives
    // 50004 and 0 gives 50009. Alt uses the same order from 50100, and with both held Ctrl wins,
    // so 3 gives 50002.
    QTest::newRow("Ctrl+1") << int(Qt::Key_1) << true << false << command << 50000;
    QTest::newRow("Ctrl+5") << int(Qt::Key_5) << true << false << command << 50004;
    QTest::newRow("Ctrl+0") << int(Qt::Key_0) << true << false << command << 50009;
    QTest::newRow("Alt+1") << int(Qt::Key_1) << false << true << command << 50100;
    QTest::newRow("Alt+0") << int(Qt::Key_0) << false << true << command << 50109;
    QTest::newRow("Ctrl+Alt+3: Ctrl first") << int(Qt::Key_3) << true << true << command << 50002;
    QTest::newRow("3 alone") << int(Qt::Key_3) << false << false << 0 << 0;
    const std::pair<Qt::Key, int> letters[] = {{Qt::Key_Q, CmdExit},
                                               {Qt::Key_C, CmdCopy},
                                               {Qt::Key_X, CmdCut},
                                               {Qt::Key_V, CmdPaste},
                                               {Qt::Key_A, CmdSelectAll},
                                               {Qt::Key_F, CmdFileSearch},
                                               {Qt::Key_R, CmdRefresh},
                                               {Qt::Key_O, CmdCopyTo},
                                               {Qt::Key_T, CmdMoveTo},
                                               {Qt::Key_S, CmdSendShortcutTo},
                                               {Qt::Key_L, CmdCycleViewStyle},
                                               {Qt::Key_P, CmdProperties},
                                               {Qt::Key_D, CmdDelete},
                                               {Qt::Key_N, CmdNewFolder},
                                               {Qt::Key_B, CmdParameters},
                                               {Qt::Key_I, CmdFavoritesAdd},
                                               {Qt::Key_U, CmdUserPathOrganize}};
    // Qt letter key codes equal upper-case ASCII, so each row is named from the key itself, such
    // as "Ctrl+Q".
    for (const auto& [key, id] : letters)
        QTest::addRow("Ctrl+%c", char(key)) << int(key) << true << false << command << id;
    QTest::newRow("C alone") << int(Qt::Key_C) << false << false << 0 << 0;
    // Ctrl+M, and Alt reported on the Control key, both ask for the context menu without a command
    // id.
    QTest::newRow("Ctrl+M") << int(Qt::Key_M) << true << false << int(KeyAction::ContextMenu) << 0;
    QTest::newRow("Alt with Ctrl key")
        << int(Qt::Key_Control) << false << true << int(KeyAction::ContextMenu) << 0;
    QTest::newRow("F2") << int(Qt::Key_F2) << false << false << command << int(CmdRename);
    QTest::newRow("F3") << int(Qt::Key_F3) << false << false << command << int(CmdFileSearch);
    QTest::newRow("F4") << int(Qt::Key_F4) << false << false << command << int(CmdOptions);
    QTest::newRow("F5") << int(Qt::Key_F5) << false << false << command << int(CmdRefresh);
    // F6 moves focus to the address bar rather than running a command.
    QTest::newRow("F6") << int(Qt::Key_F6) << false << false << int(KeyAction::FocusAddress) << 0;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << false << false << command << int(CmdDelete);
    // Ctrl does not change what Delete does.
    QTest::newRow("Ctrl+Delete") << int(Qt::Key_Delete) << true << false << command
                                 << int(CmdDelete);
    // Home is left unmapped for the list to handle itself.
    QTest::newRow("Home is the list's") << int(Qt::Key_Home) << false << false << 0 << 0;
}

void TestKeyMap::keys() {
    QFETCH(int, key);
    QFETCH(bool, ctrl);
    QFETCH(bool, alt);
    QFETCH(int, kind);
    QFETCH(int, command);
    const KeyAction action = keyToCommand(key, ctrl, alt);
    QCOMPARE(int(action.kind), kind);
    QCOMPARE(action.command, command);
}

void TestKeyMap::focusCycle_data() {
    QTest::addColumn<bool>("treeShown");
    QTest::addColumn<bool>("addressShown");
    QTest::addColumn<FocusPane>("fromList");
    QTest::addColumn<FocusPane>("fromTree");
    QTest::addColumn<FocusPane>("fromOther");
    QTest::addColumn<FocusPane>("backFromList");
    QTest::addColumn<FocusPane>("backFromTree");
    QTest::addColumn<FocusPane>("backFromOther");
    using F = FocusPane;
    // Forward order is List, then Address, then Tree, then back to List; going back reverses it,
    // and hidden panes are skipped. With neither bar nor tree shown, going forward or back from
    // List reaches Other.
    QTest::newRow("both shown") << true << true << F::Address << F::List << F::Tree << F::Tree
                                << F::Address << F::List;
    QTest::newRow("no address bar")
        << true << false << F::Tree << F::List << F::Tree << F::Tree << F::List << F::List;
    QTest::newRow("no tree") << false << true << F::Address << F::List << F::List << F::Address
                             << F::Address << F::List;
    QTest::newRow("neither") << false << false << F::Other << F::List << F::List << F::Other
                             << F::List << F::List;
}

void TestKeyMap::focusCycle() {
    QFETCH(bool, treeShown);
    QFETCH(bool, addressShown);
    QFETCH(FocusPane, fromList);
    QFETCH(FocusPane, fromTree);
    QFETCH(FocusPane, fromOther);
    QFETCH(FocusPane, backFromList);
    QFETCH(FocusPane, backFromTree);
    QFETCH(FocusPane, backFromOther);
    // The second argument picks forward (true) or back (false); the Address start stands for any
    // pane other than list or tree.
    QCOMPARE(nextFocus(FocusPane::List, true, treeShown, addressShown), fromList);
    QCOMPARE(nextFocus(FocusPane::Tree, true, treeShown, addressShown), fromTree);
    QCOMPARE(nextFocus(FocusPane::Address, true, treeShown, addressShown), fromOther);
    QCOMPARE(nextFocus(FocusPane::List, false, treeShown, addressShown), backFromList);
    QCOMPARE(nextFocus(FocusPane::Tree, false, treeShown, addressShown), backFromTree);
    QCOMPARE(nextFocus(FocusPane::Address, false, treeShown, addressShown), backFromOther);
}

void TestKeyMap::layout_data() {
    QTest::addColumn<bool>("treeShown");
    QTest::addColumn<bool>("beside");
    QTest::addColumn<int>("statusHeight");
    QTest::addColumn<QRect>("tree");
    QTest::addColumn<QRect>("list");
    // A 640 x 480 client area below 50 pixels of bands; tree 200 wide or 100 high.
    QTest::newRow("no tree") << false << true << 20 << QRect() << QRect(0, 50, 640, 410);
    QTest::newRow("beside") << true << true << 20 << QRect(0, 50, 200, 410)
                            << QRect(204, 50, 436, 410);
    QTest::newRow("above") << true << false << 20 << QRect(0, 50, 640, 100)
                           << QRect(0, 154, 640, 306);
    QTest::newRow("beside, no status bar")
        << true << true << 0 << QRect(0, 50, 200, 430) << QRect(204, 50, 436, 430);
}

void TestKeyMap::layout() {
    QFETCH(bool, treeShown);
    QFETCH(bool, beside);
    QFETCH(int, statusHeight);
    QFETCH(QRect, tree);
    QFETCH(QRect, list);
    // The arguments are client width and height, band height, status height, whether the tree is
    // shown, whether it sits beside the list, and the tree's width and height.
    const PaneLayout placed = layoutPanes(640, 480, 50, statusHeight, treeShown, beside, 200, 100);
    // When the tree is hidden, only `treePlaced` and the list are checked; the tree rectangle is
    // ignored.
    QCOMPARE(placed.treePlaced, treeShown);
    if (treeShown)
        QCOMPARE(placed.tree, tree);
    QCOMPARE(placed.list, list);
}

void TestKeyMap::splitterLimits() {
    // Beside: the pointer must stay more than 20 pixels from both screen edges.
    QCOMPARE(splitterDragSize(true, 200, 202, 250, 1024, 0, 0), std::optional<int>(248));
    QCOMPARE(splitterDragSize(true, 200, 202, 20, 1024, 0, 0), std::nullopt);
    QCOMPARE(splitterDragSize(true, 200, 202, 21, 1024, 0, 0), std::optional<int>(19));
    QCOMPARE(splitterDragSize(true, 200, 202, 1004, 1024, 0, 0), std::nullopt);
    QCOMPARE(splitterDragSize(true, 200, 202, 1003, 1024, 0, 0), std::optional<int>(1001));
    // Above: more than 20 pixels from the tree's top and the list's bottom.
    QCOMPARE(splitterDragSize(false, 100, 152, 70, 1024, 50, 460), std::nullopt);
    // Above, the gap is 152 − 100 = 52, so 71 gives 19 and 439 gives 387, and the pointer must lie
    // between 70 and 440 exclusive.
    QCOMPARE(splitterDragSize(false, 100, 152, 71, 1024, 50, 460), std::optional<int>(19));
    QCOMPARE(splitterDragSize(false, 100, 152, 440, 1024, 50, 460), std::nullopt);
    QCOMPARE(splitterDragSize(false, 100, 152, 439, 1024, 50, 460), std::optional<int>(387));
}

QTEST_GUILESS_MAIN(TestKeyMap)
#include "test_keymap.moc"
