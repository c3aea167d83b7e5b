// Dragging entries with the pen between the list and the tree.

#include "bands/contextmenus.h"
#include "common/commandids.h"
#include "fileops/appwindow.h"
#include "fileops/dropdecision.h"
#include "testsupport/listrows.h"
#include "tree/foldertree.h"
#include "view/folderlistwindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

namespace {

// The tests below expect the list to show \A, which holds three files and the folder Inner, with
// \B as a separate drop target in the tree.
void filesAndFolders(TestEnvironment& env) {
    env.makeFile("\\A\\a.txt", "a");
    env.makeFile("\\A\\b.txt", "b");
    env.makeFile("\\A\\c.txt", "c");
    env.makeFolder("\\A\\Inner");
    env.makeFolder("\\B");
}

// Checks the host file system through the environment's device-to-host mapping, so the result of a
// drop is seen independently of what the view shows.
bool exists(AppWindow& w, const QString& devicePath) {
    return QFile::exists(w.env.host(devicePath));
}

// The button that changed is always the left one, while `buttons` carries the held state, so a
// release passes NoButton. `sendEvent` delivers the event synchronously, so its effects are done
// on return.
void send(QWidget* target, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// A drag with the pen from one widget's point to another's, in steps.
void drag(QWidget* from, const QPoint& start, QWidget* to, const QPoint& end, bool release = true) {
    send(from, QEvent::MouseButtonPress, start, Qt::LeftButton);
    const QPoint globalStart = from->mapToGlobal(start);
    const QPoint globalEnd = to->mapToGlobal(end);
    // Four moves along a straight line; from (0,0) to (100,40) they land at (25,10), (50,20),
    // (75,30) and (100,40), multiplying before dividing. Every move goes to the widget that got
    // the press, in its own coordinates, even when the end lies over another widget.
    for (int step = 1; step <= 4; ++step) {
        const QPoint global = globalStart + (globalEnd - globalStart) * step / 4;
        send(from, QEvent::MouseMove, from->mapFromGlobal(global), Qt::LeftButton);
    }
    // Passing false leaves the drag open so the caller can act on it before any release.
    if (release)
        send(from, QEvent::MouseButtonRelease, from->mapFromGlobal(globalEnd), Qt::NoButton);
}

// The centre of the row's first column is the point pressed or dropped on.
QPoint rowCentre(AppWindow& w, const QString& name) {
    return w.list()->visualRect(w.view().model().index(w.rowOf(name), 0)).center();
}

QPoint treeCentre(AppWindow& w, const QString& name) {
    FolderTree* tree = w.frame->treePane();
    // The name must appear somewhere in the tree, or the `[0]` index is out of range; only the
    // first match is used.
    return tree->visualItemRect(tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive)[0])
        .center();
}

// Closes the pop-up menus that open while it lives, noting the first.
struct PopupCatcher {
    // Only the first menu is recorded; later ones are still closed.
    QMenu* shown = nullptr;
    QTimer poll;
    PopupCatcher() {
        QObject::connect(&poll, &QTimer::timeout, [this] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                if (!shown)
                    shown = menu;
                menu->close();
            }
        });
        // Polls every 10 ms from the event loop; the timer lives in the catcher, so catching stops
        // when it goes out of scope.
        poll.start(10);
    }
};

// Presses a key in the next pop-up menu.
void answerMenu(Qt::Key key) {
    // Scheduled before the action that opens the menu, since that action may not return until the
    // menu is closed. QTRY_VERIFY waits for the menu to appear before the key is sent.
    QTimer::singleShot(0, [key] {
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), key);
    });
}

} // namespace

class TestDragDrop : public QObject {
    Q_OBJECT

private slots:
    void operationTable_data();
    void operationTable();
    void dropOntoAFolderRowMoves();
    void ctrlModeCopiesOntoATreeFolder();
    void shiftModeAsks();
    void searchResultsTakeNoDrop();
    void rangeSelectionWithoutTheDragMode();
    void escapeEndsTheDrag();
    void longTapKeepsTheSelection();
    void longTapMovementLimits_data();
    void longTapMovementLimits();
};

void TestDragDrop::operationTable_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<bool>("ctrlMode");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<int>("expected");
    // The enum values are compared as plain ints in the table.
    const int copy = int(DropOperation::Copy), move = int(DropOperation::Move),
              shortcut = int(DropOperation::Shortcut);
    QTest::newRow("plain") << 0 << false << false << false << move;
    // Ctrl alone, or the Ctrl key mode, turns the default move into a copy. Alt gives a shortcut,
    // but Ctrl wins when both are held.
    QTest::newRow("ctrl") << 0 << true << false << false << copy;
    QTest::newRow("ctrl mode") << 0 << false << true << false << copy;
    QTest::newRow("alt") << 0 << false << false << true << shortcut;
    QTest::newRow("ctrl before alt") << 0 << true << false << true << copy;
    QTest::newRow("menu copy") << int(CmdDropCopy) << false << false << false << copy;
    QTest::newRow("menu move") << int(CmdDropMove) << false << false << false << move;
    // A menu choice picks the operation, yet Ctrl still turns a menu move into a copy.
    QTest::newRow("menu move, ctrl") << int(CmdDropMove) << true << false << false << copy;
    QTest::newRow("menu shortcut") << int(CmdDropShortcut) << false << false << false << shortcut;
}

void TestDragDrop::operationTable() {
    QFETCH(int, choice);
    QFETCH(bool, ctrl);
    QFETCH(bool, ctrlMode);
    QFETCH(bool, alt);
    QFETCH(int, expected);
    QCOMPARE(int(dropOperation(choice, ctrl, ctrlMode, alt)), expected);
    // `dropAsks` is false only when all three flags are off; any one of them makes the drop ask.
    QVERIFY(!dropAsks(false, false, false));
    QVERIFY(dropAsks(true, false, false) && dropAsks(false, true, false) &&
            dropAsks(false, false, true));
}

void TestDragDrop::dropOntoAFolderRowMoves() {
    AppWindow w(filesAndFolders);
    w.select({"a.txt", "b.txt"});
    QWidget* viewport = w.list()->viewport();
    // Dragging a.txt carries the whole selection, so b.txt moves as well, while c.txt stays and
    // the view stays in \A.
    drag(viewport, rowCentre(w, "a.txt"), viewport, rowCentre(w, "Inner"));
    QVERIFY(exists(w, "\\A\\Inner\\a.txt") && exists(w, "\\A\\Inner\\b.txt"));
    QVERIFY(!exists(w, "\\A\\a.txt"));
    QCOMPARE(w.view().currentPath(), QString("\\A"));
    QCOMPARE(rowNames(w.view()), (QStringList{"Inner", "c.txt"}));
    // A moving drop leaves the clipboard empty, unlike the copying drop in the next test.
    QCOMPARE(w.frame->fileClipboard().count(), 0);
}

void TestDragDrop::ctrlModeCopiesOntoATreeFolder() {
    AppWindow w(filesAndFolders);
    // Routing the Ctrl key mode makes the drop copy without a key held, matching the "ctrl mode"
    // row of the table.
    w.frame->routeCommand(CmdCtrlKeyMode);
    w.select({"c.txt"});
    // The press and moves go to the list viewport; the end point is taken in tree coordinates and
    // mapped across.
    drag(w.list()->viewport(), rowCentre(w, "c.txt"), w.frame->treePane()->viewport(),
         treeCentre(w, "B"));
    QVERIFY(exists(w, "\\B\\c.txt") && exists(w, "\\A\\c.txt"));
    QCOMPARE(w.view().currentPath(), QString("\\A"));
    // A copying drop leaves the entries on the clipboard, as copied.
    QCOMPARE(w.frame->fileClipboard().count(), 1);
    QVERIFY(!w.frame->fileClipboard().isCut());
}

void TestDragDrop::shiftModeAsks() {
    AppWindow w(filesAndFolders);
    w.frame->routeCommand(CmdShiftKeyMode);
    w.select({"a.txt"});
    QWidget* viewport = w.list()->viewport();
    // Escape dismisses the drop menu, so the first drag changes nothing. In the second drag, S
    // picks the shortcut, which creates a link in Inner and leaves the source in place.
    answerMenu(Qt::Key_Escape);
    drag(viewport, rowCentre(w, "a.txt"), viewport, rowCentre(w, "Inner"));
    QVERIFY(exists(w, "\\A\\a.txt") && !exists(w, "\\A\\Inner\\a.txt"));
    answerMenu(Qt::Key_S);
    drag(viewport, rowCentre(w, "a.txt"), viewport, rowCentre(w, "Inner"));
    QVERIFY(exists(w, "\\A\\Inner\\Shortcut to a.lnk") && exists(w, "\\A\\a.txt"));
}

void TestDragDrop::searchResultsTakeNoDrop() {
    AppWindow w(filesAndFolders);
    // The search results are filled in directly and then listed, so the rows a.txt and Inner both
    // come from \A.
    w.view().searchResults() = {{"\\A", "a.txt", 0, 0, 1}, {"\\A", "Inner", 0x10, 0, 0}};
    w.view().list(FolderView::SearchFolder, 0);
    w.select({"a.txt"});
    QWidget* viewport = w.list()->viewport();
    drag(viewport, rowCentre(w, "a.txt"), viewport, rowCentre(w, "Inner"));
    // Dropping onto a folder row among search results neither moves the file nor fills the
    // clipboard.
    QVERIFY(exists(w, "\\A\\a.txt") && !exists(w, "\\A\\Inner\\a.txt"));
    QCOMPARE(w.frame->fileClipboard().count(), 0);
}

void TestDragDrop::rangeSelectionWithoutTheDragMode() {
    AppWindow w(filesAndFolders);
    // After this command is routed, pressing and moving across rows selects a range instead of
    // starting a drag.
    w.frame->routeCommand(CmdDragDropMode);
    w.select({"Inner"});
    QWidget* viewport = w.list()->viewport();
    // Pressing selects the row first, as a tap does.
    w.view().selection().clearSelection();
    drag(viewport, rowCentre(w, "c.txt"), viewport, rowCentre(w, "a.txt"));
    QStringList names = selectedNames(w.view());
    names.sort();
    // The range from c.txt up to a.txt takes in b.txt; the names are sorted so their order does
    // not matter, and no file has moved.
    QCOMPARE(names, (QStringList{"a.txt", "b.txt", "c.txt"}));
    QVERIFY(exists(w, "\\A\\a.txt") && exists(w, "\\A\\c.txt"));
}

void TestDragDrop::escapeEndsTheDrag() {
    AppWindow w(filesAndFolders);
    w.select({"a.txt"});
    QWidget* viewport = w.list()->viewport();
    drag(viewport, rowCentre(w, "a.txt"), viewport, rowCentre(w, "Inner"), false);
    // The drag is left open so that Escape can end it.
    QVERIFY(w.frame->dragInProgress());
    QTest::keyClick(w.list(), Qt::Key_Escape);
    QVERIFY(!w.frame->dragInProgress());
    // The later release must not drop anything once Escape has ended the drag.
    send(viewport, QEvent::MouseButtonRelease, rowCentre(w, "Inner"), Qt::NoButton);
    QVERIFY(exists(w, "\\A\\a.txt") && !exists(w, "\\A\\Inner\\a.txt"));
}

void TestDragDrop::longTapKeepsTheSelection() {
    AppWindow w(filesAndFolders);
    w.select({"a.txt", "b.txt", "c.txt"});
    QWidget* viewport = w.list()->viewport();
    // Created before the press so that it is already polling when the menu appears.
    PopupCatcher catcher;
    // The menu opens while the pen is still down.
    send(viewport, QEvent::MouseButtonPress, rowCentre(w, "b.txt"), Qt::LeftButton);
    // Holding the pen still opens the menu after a delay; the test waits up to 3 seconds for it.
    QTRY_VERIFY_WITH_TIMEOUT(catcher.shown, 3000);
    QCOMPARE(catcher.shown, w.frame->popupMenus()->menu(ContextMenus::Several));
    // With three entries selected, the menu for several entries appears, and the press on b.txt
    // does not narrow the selection to that row.
    QCOMPARE(selectedNames(w.view()).size(), 3);
}

void TestDragDrop::longTapMovementLimits_data() {
    QTest::addColumn<bool>("inTree");
    QTest::addColumn<int>("dx");
    QTest::addColumn<bool>("opens");
    // The rows bracket the limit: a move of 5 pixels still allows the long-tap menu, while 6
    // pixels cancels it, in both the list and the tree.
    QTest::newRow("list, 5 pixels") << false << 5 << true;
    QTest::newRow("list, 6 pixels") << false << 6 << false;
    QTest::newRow("tree, 5 pixels") << true << 5 << true;
    QTest::newRow("tree, 6 pixels") << true << 6 << false;
}

void TestDragDrop::longTapMovementLimits() {
    QFETCH(bool, inTree);
    QFETCH(int, dx);
    QFETCH(bool, opens);
    AppWindow w(filesAndFolders);
    w.select({"a.txt"});
    QWidget* viewport = inTree ? w.frame->treePane()->viewport() : w.list()->viewport();
    const QPoint start = inTree ? treeCentre(w, "B") : rowCentre(w, "a.txt");
    PopupCatcher catcher;
    send(viewport, QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(viewport, QEvent::MouseMove, start + QPoint(dx, 0), Qt::LeftButton);
    // The wait is the platform double-click interval plus a margin of 300 ms, long enough for the
    // menu to open if it is going to.
    QTest::qWait(QApplication::doubleClickInterval() + 300);
    QCOMPARE(catcher.shown != nullptr, opens);
    if (catcher.shown) {
        QCOMPARE(catcher.shown,
                 w.frame->popupMenus()->menu(inTree ? ContextMenus::Tree : ContextMenus::OneFile));
    }
    // Ends the press begun above.
    send(viewport, QEvent::MouseButtonRelease, start + QPoint(dx, 0), Qt::NoButton);
}

QTEST_MAIN(TestDragDrop)
#include "test_dragdrop.moc"
