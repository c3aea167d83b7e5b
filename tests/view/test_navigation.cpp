/*
 * Checks FolderView navigation: the back and forward history, how goToPath reads typed paths, the
 * report for missing paths, opening files, going up, user paths and places, column clicks and sort
 * commands, view-style cycling, and the Home and End keys. Device builds a fresh simulated device
 * with folders A to D, A\B2, and three files of 1, 100 and 10 bytes, plus a registry and a view on
 * it. Tests that need widgets call createWindow on a parent QWidget before listing or pressing
 * keys. historyOf turns the view's history into a QStringList so it can be compared.
 */
#include "common/commandids.h"
#include "platform/registry.h"
#include "testsupport/listrows.h"
#include "testsupport/modaldialog.h"
#include "testsupport/testenvironment.h"
#include "view/folderlistwindow.h"
#include "view/folderview.h"

#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

namespace {

// Copies the history in index order, oldest first, as newVisitDropsNewerHistory shows.
QStringList historyOf(FolderView& view) {
    QStringList paths;
    for (size_t i = 0; i < view.history().size(); ++i)
        paths.append(view.history().at(i));
    return paths;
}

// Folders A, B, C, D at the root; A holds B2; a few files of different sizes.
struct Device {
    TestEnvironment env;
    // Members are built in declaration order. The registry needs env's file and the view needs the
    // registry, so this order must be kept.
    Registry registry{env.registryFile()};
    FolderView view{registry};

    Device() {
        for (const char* folder : {"\\A\\B2", "\\B", "\\C", "\\D"})
            env.makeFolder(folder);
        env.makeFile("\\small.txt", "1");
        env.makeFile("\\big.txt", QByteArray(100, 'x'));
        env.makeFile("\\Medium.doc", QByteArray(10, 'x'));
    }
};

} // namespace

class TestNavigation : public QObject {
    Q_OBJECT

private slots:
    void newVisitDropsNewerHistory();
    void backFromSearchResultsReturnsWithoutMoving();
    void goToPathForms_data();
    void goToPathForms();
    void missingPathIsReportedAndChangesNothing();
    void fileGoesToOpening();
    void goUpFromFirstLevelShowsRoot();
    void userPathsAndPlaces();
    void columnClicksChooseAndReverse();
    void sortCommandsResortKeepingSelection();
    void styleRingAndRestore();
    void homeAndEndMoveThroughHistory_data();
    void homeAndEndMoveThroughHistory();
};

void TestNavigation::newVisitDropsNewerHistory() {
    Device d;
    d.view.list("\\A", 1);
    d.view.list("\\B", 1);
    d.view.list("\\C", 1);
    d.view.goBack();
    d.view.goBack();
    // Two steps back from \C land on \A, and the newer entries are kept.
    QCOMPARE(d.view.currentPath(), QString("\\A"));
    QCOMPARE(historyOf(d.view), QStringList({"\\A", "\\B", "\\C"}));
    d.view.list("\\D", 1);
    // Listing a new folder from the middle of the history drops every newer entry.
    QCOMPARE(historyOf(d.view), QStringList({"\\A", "\\D"}));
    QSignalSpy navigation(&d.view, &FolderView::navigationChanged);
    d.view.goForward(); // nothing newer
    // With nothing newer, goForward emits no navigationChanged at all.
    QCOMPARE(navigation.size(), 0);
    d.view.refresh();
    // refresh leaves the history unchanged but still emits navigationChanged.
    QCOMPARE(historyOf(d.view), QStringList({"\\A", "\\D"}));
    QCOMPARE(navigation.last(), QVariantList({true, true, false}));
}

void TestNavigation::backFromSearchResultsReturnsWithoutMoving() {
    Device d;
    d.view.list("\\A", 1);
    d.view.list("\\B", 1);
    d.view.searchResults().push_back({"", "small.txt", FILE_ATTRIBUTE_NORMAL, 0, 1});
    // Listing the search results adds no history entry.
    d.view.goToPath(FolderView::SearchFolder);
    QCOMPARE(rowNames(d.view), QStringList({"small.txt"}));
    // From the search results, goBack shows the current history entry \B again rather than
    // stepping back to \A.
    d.view.goBack();
    QCOMPARE(d.view.currentPath(), QString("\\B"));
    QCOMPARE(historyOf(d.view), QStringList({"\\A", "\\B"}));
    d.view.goToPath(FolderView::SearchFolder);
    // goForward from the search results also returns to \B.
    d.view.goForward();
    QCOMPARE(d.view.currentPath(), QString("\\B"));
}

void TestNavigation::goToPathForms_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Slashes and backslashes are both separators. Any run of them alone, the empty string and the
    // root's display name all give the root, shown as "".
    QTest::newRow("slash") << "/"
                           << "";
    QTest::newRow("backslash") << "\\"
                               << "";
    QTest::newRow("two backslashes") << "\\\\"
                                     << "";
    QTest::newRow("display name") << "My Handheld PC"
                                  << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("device path") << "\\A\\B2"
                                 << "\\A\\B2";
    // Doubled and trailing separators collapse, and slashes become backslashes.
    QTest::newRow("typed with slashes") << "/A/B2/"
                                        << "\\A\\B2";
    QTest::newRow("three backslashes") << "\\\\\\"
                                       << "";
    QTest::newRow("two slashes") << "//"
                                 << "";
    QTest::newRow("doubled separators") << "\\A\\\\B2\\"
                                        << "\\A\\B2";
}

void TestNavigation::goToPathForms() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Device d;
    d.view.settings().view.ShowUpLevel = 1;
    d.view.list("\\C", 1);
    d.view.goToPath(typed);
    QCOMPARE(d.view.currentPath(), shown);
    // The root has no ".." row and one name in the history.
    QCOMPARE(d.view.hasParentEntry(), !shown.isEmpty());
    // Each form adds exactly one entry after \C. The root is recorded as "".
    QCOMPARE(historyOf(d.view), QStringList({"\\C", shown}));
    // Without a path, the address field's text is taken.
    d.view.list("\\C", 1);
    // With no argument, goToPath reads the text returned by this callback.
    d.view.setAddressTextSource([typed] { return typed; });
    d.view.goToPath();
    QCOMPARE(d.view.currentPath(), shown);
}

void TestNavigation::missingPathIsReportedAndChangesNothing() {
    Device d;
    d.view.list("\\A", 1);
    const QStringList before = rowNames(d.view);
    // Answers the message box with OK and records its title and texts, so goToPath does not block.
    ModalDialogAnswer answer("OK");
    d.view.goToPath("\\Nowhere");
    QVERIFY(answer.answered());
    QCOMPARE(answer.title(), QString());
    QVERIFY(answer.texts().contains(
        "This folder or file could not be found. Check the path or file name."));
    // The current folder and the rows stay unchanged after the report.
    QCOMPARE(d.view.currentPath(), QString("\\A"));
    QCOMPARE(rowNames(d.view), before);
}

void TestNavigation::fileGoesToOpening() {
    Device d;
    QSignalSpy opened(&d.view, &FolderView::fileOpenRequested);
    // A path that names a file emits fileOpenRequested with the backslash form instead of listing
    // anything.
    d.view.goToPath("/small.txt");
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().first().toString(), QString("\\small.txt"));
    d.view.list("", 1);
    d.view.openEntry(rowNames(d.view).indexOf("big.txt"));
    QCOMPARE(opened.last().first().toString(), QString("\\big.txt"));
    // Row -1 is ignored: no further request is emitted.
    d.view.openEntry(-1);
    QCOMPARE(opened.size(), 2);
}

void TestNavigation::goUpFromFirstLevelShowsRoot() {
    Device d;
    d.view.list("\\A\\B2", 1);
    d.view.goUp();
    QCOMPARE(d.view.currentPath(), QString("\\A"));
    d.view.goUp();
    QCOMPARE(d.view.currentPath(), QString(""));
    QSignalSpy navigation(&d.view, &FolderView::navigationChanged);
    d.view.goUp();
    // Going up from the root emits no navigationChanged.
    QCOMPARE(navigation.size(), 0);
    // The ".." entry goes up as well.
    d.view.settings().view.ShowUpLevel = 1;
    d.view.list("\\A", 1);
    // With ShowUpLevel set, row 0 is "..", and opening it goes up.
    d.view.openEntry(0);
    QCOMPARE(d.view.currentPath(), QString(""));
}

void TestNavigation::userPathsAndPlaces() {
    Device d;
    d.view.settings().userPaths = QStringList({"\\B", "\\A\\B2"});
    // The offset from CmdUserPathFirst indexes userPaths from zero, so +1 picks "\A\B2".
    d.view.goToPlace(CmdUserPathFirst + 1);
    QCOMPARE(d.view.currentPath(), QString("\\A\\B2"));
    d.view.goToPlace(CmdUserPathFirst + 5); // no such user path
    QCOMPARE(d.view.currentPath(), QString("\\A\\B2"));
    // CmdGoRoot goes to the root whatever the current folder.
    d.view.goToPlace(CmdGoRoot);
    QCOMPARE(d.view.currentPath(), QString(""));
}

void TestNavigation::columnClicksChooseAndReverse() {
    Device d;
    d.view.list("", 1);
    const QStringList folders({"A", "B", "C", "D"});
    d.view.columnClicked(FolderModel::SizeColumn);
    // The first click sorts ascending by size: 1, 10, then 100 bytes. Folders stay first and keep
    // their name order.
    QCOMPARE(rowNames(d.view), folders + QStringList({"small.txt", "Medium.doc", "big.txt"}));
    d.view.columnClicked(FolderModel::SizeColumn);
    // A second click on the same column reverses the order.
    QCOMPARE(rowNames(d.view), folders + QStringList({"big.txt", "Medium.doc", "small.txt"}));
    // Another column keeps the reversed direction.
    d.view.columnClicked(FolderModel::NameColumn);
    QCOMPARE(d.view.settings().view.SortKey, 0);
    QCOMPARE(d.view.settings().view.SortAscending, 0);
    // By name reversed, folders too, and by character code.
    QCOMPARE(rowNames(d.view),
             QStringList({"D", "C", "B", "A", "small.txt", "big.txt", "Medium.doc"}));
    d.view.columnClicked(FolderModel::TypeColumn);
    // The keys are name 0, type 1 and modified 3. sortCommandsResortKeepingSelection shows that
    // size is 2.
    QCOMPARE(d.view.settings().view.SortKey, 1);
    d.view.columnClicked(FolderModel::ModifiedColumn);
    QCOMPARE(d.view.settings().view.SortKey, 3);
}

void TestNavigation::sortCommandsResortKeepingSelection() {
    Device d;
    QWidget parent;
    d.view.createWindow(&parent);
    d.view.list("", 1);
    const int big = rowNames(d.view).indexOf("big.txt");
    // Selects the big.txt row in full, so that the selection can be traced through the resort.
    d.view.selection().select(d.view.model().index(big, 0),
                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QSignalSpy sorted(&d.view, &FolderView::sortChanged);
    d.view.setSortCommand(CmdSortSize);
    d.view.setSortCommand(CmdSortReverse);
    // CmdSortReverse flips the direction of the current size key: sortChanged reports key 2 and
    // false.
    QCOMPARE(sorted.last(), QVariantList({2, false}));
    const QModelIndexList selected = d.view.selection().selectedRows();
    QCOMPARE(selected.size(), 1);
    // The selection follows big.txt to its new row.
    QCOMPARE(d.view.model().item(selected.first().row()).name, QString("big.txt"));
    d.view.setSortCommand(CmdSortSize); // the same key again only resorts
    QCOMPARE(d.view.settings().view.SortAscending, 0);
}

void TestNavigation::styleRingAndRestore() {
    Device d;
    QWidget parent;
    FolderListWindow* window = d.view.createWindow(&parent);
    d.view.list("", 1);
    // CmdViewLarge shows the icon view.
    d.view.setViewStyle(CmdViewLarge);
    QCOMPARE(window->currentView(), static_cast<QAbstractItemView*>(window->iconView()));
    d.view.selection().select(d.view.model().index(2, 0),
                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Starting from the large view, each cycle step moves to the next style and ExtendedStyle
    // pair. After five steps it is back at 0, 0. ExtendedStyle 32 is the full-row flag.
    const QList<std::pair<int, int>> ring = {{2, 0}, {3, 0}, {1, 0}, {1, 32}, {0, 0}};
    for (const auto& [style, extended] : ring) {
        d.view.cycleViewStyle();
        QCOMPARE(d.view.settings().view.ViewStyle, style);
        QCOMPARE(d.view.settings().view.ExtendedStyle, extended);
        // One selection for every presentation.
        QCOMPARE(d.view.selection().selectedRows().size(), 1);
        QCOMPARE(d.view.selection().selectedRows().first().row(), 2);
    }
    // A saved full-row details view comes back without full-row selection.
    d.view.setViewStyle(CmdViewDetailedLineSelect);
    // Style 0 restores the saved style: details with the 32 cleared.
    d.view.setViewStyle(0);
    QCOMPARE(d.view.settings().view.ViewStyle, 1);
    QCOMPARE(d.view.settings().view.ExtendedStyle, 0);
    QCOMPARE(window->currentView(), static_cast<QAbstractItemView*>(window->detailsView()));
    d.view.cycleViewStyle();
    // From plain details, the next cycle step adds the full-row flag.
    QCOMPARE(d.view.settings().view.ExtendedStyle, 32);
}

void TestNavigation::homeAndEndMoveThroughHistory_data() {
    QTest::addColumn<int>("modifiers");
    QTest::newRow("main keys") << int(Qt::NoModifier);
    QTest::newRow("keypad keys") << int(Qt::KeypadModifier);
}

void TestNavigation::homeAndEndMoveThroughHistory() {
    QFETCH(int, modifiers);
    Device d;
    QWidget parent;
    FolderListWindow* window = d.view.createWindow(&parent);
    d.view.setViewStyle(0);
    d.view.list("\\A", 1);
    d.view.list("\\B", 1);
    // Home goes back to \A and End forward to \B, with main and keypad keys alike.
    QTest::keyClick(window->currentView(), Qt::Key_Home, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(d.view.currentPath(), QString("\\A"));
    QTest::keyClick(window->currentView(), Qt::Key_End, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(d.view.currentPath(), QString("\\B"));
}

QTEST_MAIN(TestNavigation)
#include "test_navigation.moc"
