// The Go menu's favorites and user-path items, and their commands, through
// the main window.

#include "appwindow.h"
#include "bands/bandbar.h"
#include "bands/commandactions.h"
#include "common/commandids.h"
#include "fileops/favoritesfolder.h"
#include "platform/shortcutfile.h"
#include "testsupport/dialogscript.h"
#include "testsupport/listrows.h"
#include "tree/foldertree.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Device path of the folder the favorites menu is built from.
const QString favorites = QStringLiteral("\\Windows\\Favorites");

// Besides the favorites, makes \A with two files and a subfolder, which the add and organize tests
// select from.
void makeFavorites(TestEnvironment& env, const QStringList& entries) {
    env.makeFolder(favorites);
    env.makeFolder("\\A");
    env.makeFile("\\A\\one.txt", "1");
    env.makeFile("\\A\\two.txt", "2");
    env.makeFolder("\\A\\Sub");
    // A name ending in "\" is a folder.
    for (const QString& entry : entries) {
        if (entry.endsWith('\\'))
            env.makeFolder(favorites + '\\' + entry.chopped(1));
        else
            env.makeFile(favorites + '\\' + entry, "5#\"\\A\"");
    }
}

// The menu as one line: items as "text=n" (n: the favorite's number),
// submenus as "name[...]", separators as "-".
QString render(AppWindow& w, const QMenu* menu) {
    // Walks the menu recursively; a submenu "Work" holding the favorite numbered 0, "Plan",
    // renders as "Work[Plan=0]", and items joined by "|" keep the menu's order.
    QStringList parts;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            parts.append("-");
        } else if (action->menu()) {
            parts.append(action->text() + '[' + render(w, action->menu()) + ']');
        } else {
            QString part = action->text();
            // An item gets "=n" only if it is the very action registered for CmdFavoriteFirst + n,
            // so fixed items such as "&Add" render with their bare text.
            for (int n = 0; n < w.frame->favorites().favCount(); ++n) {
                if (w.frame->bands().actions().action(CmdFavoriteFirst + n) == action)
                    part += '=' + QString::number(n);
            }
            parts.append(part);
        }
    }
    return parts.join('|');
}

QString favoritesMenu(AppWindow& w) {
    return render(w, w.frame->bands().favoritesMenu());
}

// The Go menu's texts, separators as "-", the Favorites submenu by its name.
QStringList goMenuTexts(AppWindow& w) {
    QStringList texts;
    for (QAction* action : w.frame->bands().goMenu()->actions())
        texts.append(action->isSeparator() ? "-" : action->text());
    return texts;
}

// Every favorites menu starts with these two; each expected string in the tests is appended to
// them and begins with "|-" when a separator follows them.
const QString fixedItems = QStringLiteral("&Add\tCtrl+I|&Organize");

} // namespace

class TestFavorites : public QObject {
    Q_OBJECT

private slots:
    void menuFromTheFolder_data();
    void menuFromTheFolder();
    void missingFolderGivesNothing();
    void refreshTwiceLeavesOneCopy();
    void aLargeOrLoopingFolderStopsAtTheLimit();
    void addTwoSelectedFiles();
    void addWithNothingSelectedTakesTheTreeFolder();
    void organizeShowsTheFolder();
    void favoriteCommandsOpenTheirShortcut();
    void userPathItems_data();
    void userPathItems();
    void tenthUserPathIsAltZero();
    void organiserRebuildsTheUserPathItems();
};

void TestFavorites::menuFromTheFolder_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("menu"); // after the fixed items
    // Subfolders are listed before shortcuts and numbered first: "Plan" inside "Work" is 0 and
    // "Inbox" is 1, so numbers follow the menu's order depth first.
    QTest::newRow("subfolder first, numbered first")
        << QStringList{"Inbox.lnk", "Work\\", "Work\\Plan.lnk"} << "|-|Work[Plan=0]|Inbox=1";
    QTest::newRow("nested subfolders")
        << QStringList{"t.lnk", "Work\\", "Work\\w.lnk", "Work\\Deep\\", "Work\\Deep\\d.lnk"}
        << "|-|Work[Deep[d=0]|w=1]|t=2";
    // "README" has no extension and is left out; "a.b.lnk" is cut only at the last dot, giving
    // "a.b".
    QTest::newRow("no extension left out, cut at the last dot")
        << QStringList{"README", "a.b.lnk"} << "|-|a.b=0";
    // The separator comes from having entries at all, even when none of them becomes an item.
    QTest::newRow("only entries without an item: the separator alone")
        << QStringList{"README"} << "|-";
    // "Empty" has no entries and gives no submenu; "Odd" has only an unusable entry and gives an
    // empty one.
    QTest::newRow("empty subfolder: no submenu; one without items: an empty one")
        << QStringList{"Empty\\", "Odd\\", "Odd\\README", "x.lnk"} << "|-|Odd[]|x=0";
    // The order ignores case: "a", "b", then "C".
    QTest::newRow("names in name order")
        << QStringList{"b.lnk", "C.lnk", "a.lnk"} << "|-|a=0|b=1|C=2";
    // The ampersand is doubled in the action text so Qt does not take it as a mnemonic marker.
    QTest::newRow("an ampersand shows as itself")
        << QStringList{"Tom & Jerry.lnk"} << "|-|Tom && Jerry=0";
    // With no entries at all, not even the separator is added.
    QTest::newRow("empty folder: nothing") << QStringList{} << "";
}

void TestFavorites::menuFromTheFolder() {
    QFETCH(QStringList, entries);
    QFETCH(QString, menu);
    AppWindow w([&](TestEnvironment& env) { makeFavorites(env, entries); });
    QCOMPARE(favoritesMenu(w), fixedItems + menu);
}

void TestFavorites::missingFolderGivesNothing() {
    // The favorites folder is never made, so the menu holds only the fixed items and no favorites
    // are counted.
    AppWindow w([](TestEnvironment& env) { env.makeFolder("\\A"); });
    QCOMPARE(favoritesMenu(w), fixedItems);
    QCOMPARE(w.frame->favorites().favCount(), 0);
    // Made meanwhile, it shows with the next refresh.
    w.env.makeFile(favorites + "\\Inbox.lnk");
    w.command(CmdRefresh);
    QCOMPARE(favoritesMenu(w), fixedItems + "|-|Inbox=0");
}

void TestFavorites::refreshTwiceLeavesOneCopy() {
    AppWindow w([](TestEnvironment& env) {
        makeFavorites(env, {"Inbox.lnk", "Work\\", "Work\\Plan.lnk"});
    });
    // Each refresh rebuilds the menu instead of appending, so two refreshes still match the first
    // build and the count stays 2.
    const QString built = favoritesMenu(w);
    w.command(CmdRefresh);
    w.command(CmdRefresh);
    QCOMPARE(favoritesMenu(w), built);
    QCOMPARE(w.frame->favorites().favCount(), 2);
    // A shortcut added meanwhile shows after the next refresh, once.
    w.env.makeFile(favorites + "\\Zoo.lnk", "5#\"\\A\"");
    w.command(CmdRefresh);
    QCOMPARE(favoritesMenu(w), fixedItems + "|-|Work[Plan=0]|Inbox=1|Zoo=2");
}

void TestFavorites::aLargeOrLoopingFolderStopsAtTheLimit() {
    AppWindow w([](TestEnvironment& env) {
        makeFavorites(env, {});
        // Five more shortcuts than the limit; four-digit zero padding makes name order follow the
        // number, so the last one kept is f0999 and the later names are dropped.
        for (int n = 0; n < maxFavoriteEntries + 5; ++n)
            env.makeFile(QString("%1\\f%2.lnk").arg(favorites).arg(n, 4, 10, QChar('0')));
    });
    QCOMPARE(w.frame->favorites().favCount(), maxFavoriteEntries);
    QCOMPARE(w.frame->bands().actions().action(CmdFavoriteFirst + maxFavoriteEntries - 1)->text(),
             QString("f0999"));

    // A folder that holds a link to itself makes nested submenus only up to the limit.
    AppWindow looping([](TestEnvironment& env) {
        makeFavorites(env, {"Inbox.lnk"});
        // A symbolic link inside the folder pointing back at it would nest submenus without end;
        // the limit stops the walk.
        QFile::link(env.host(favorites), env.host(favorites + "\\Loop"));
    });
    QVERIFY(looping.frame->favorites().favCount() <= maxFavoriteEntries);
    // More than just "Inbox" is counted, so the looping folder was followed at least once before
    // the limit stopped it.
    QVERIFY(looping.frame->favorites().favCount() > 1);
}

void TestFavorites::addTwoSelectedFiles() {
    AppWindow w([](TestEnvironment& env) { makeFavorites(env, {"Inbox.lnk"}); });
    w.select({"one.txt", "two.txt"});
    w.command(CmdFavoritesAdd);
    QStringList made = QDir(w.env.host(favorites)).entryList(QDir::Files);
    // Each shortcut is named "Shortcut to" plus the entry's base name, and its target is the
    // quoted device path.
    QCOMPARE(made, QStringList({"Inbox.lnk", "Shortcut to one.lnk", "Shortcut to two.lnk"}));
    QCOMPARE(ShortcutFile::target(favorites + "\\Shortcut to one.lnk"),
             QString("\"\\A\\one.txt\""));
    QCOMPARE(favoritesMenu(w), fixedItems + "|-|Inbox=0|Shortcut to one=1|Shortcut to two=2");
    // After adding, the selection is cleared and the view stays in \A.
    QVERIFY(selectedNames(w.view()).isEmpty());
    QCOMPARE(w.view().currentPath(), QString("\\A"));
    // The clipboard keeps them as copied entries.
    QCOMPARE(w.frame->fileClipboard().count(), 2);
    QVERIFY(!w.frame->fileClipboard().isCut());
}

void TestFavorites::addWithNothingSelectedTakesTheTreeFolder() {
    AppWindow w([](TestEnvironment& env) { makeFavorites(env, {}); });
    // With nothing selected, the tree's current folder \A is added instead.
    w.view().selection().clearSelection();
    w.command(CmdFavoritesAdd);
    QCOMPARE(ShortcutFile::target(favorites + "\\Shortcut to A.lnk"), QString("\"\\A\""));
    QCOMPARE(favoritesMenu(w), fixedItems + "|-|Shortcut to A=0");
    QCOMPARE(w.view().currentPath(), QString("\\A"));
    // The list still shows its three entries, so adding did not change what is listed.
    QCOMPARE(rowNames(w.view()).size(), 3);

    // With the tree focused its folder is taken, whatever the list has selected.
    w.frame->treePane()->setCurrentItem(
        w.frame->treePane()->findItems("Sub", Qt::MatchExactly | Qt::MatchRecursive).value(0));
    w.select({"one.txt"});
    w.frame->treePane()->setFocus();
    // Sent through routeCommand with focus on the tree, the tree's folder Sub is added and the
    // list's selected one.txt is not.
    w.frame->routeCommand(CmdFavoritesAdd);
    QCOMPARE(ShortcutFile::target(favorites + "\\Shortcut to Sub.lnk"), QString("\"\\A\\Sub\""));
    QVERIFY(!QFile::exists(w.env.host(favorites + "\\Shortcut to one.lnk")));
}

void TestFavorites::organizeShowsTheFolder() {
    AppWindow w([](TestEnvironment& env) { makeFavorites(env, {"Inbox.lnk"}); });
    // Organize lists the favorites folder itself in the view.
    w.command(CmdFavoritesOrganize);
    QCOMPARE(w.view().currentPath(), favorites);
    QCOMPARE(rowNames(w.view()), QStringList{"Inbox.lnk"});
    // Adding while the folder is shown shows the new shortcut there too.
    w.env.makeFile("\\A\\three.txt");
    w.view().list("\\A", 0);
    w.select({"three.txt"});
    w.command(CmdFavoritesAdd);
    // Organizing again after the add shows the new shortcut both in the folder listing and in the
    // rebuilt menu.
    w.command(CmdFavoritesOrganize);
    QVERIFY(rowNames(w.view()).contains("Shortcut to three.lnk"));
    QCOMPARE(favoritesMenu(w), fixedItems + "|-|Inbox=0|Shortcut to three=1");
}

void TestFavorites::favoriteCommandsOpenTheirShortcut() {
    AppWindow w([](TestEnvironment& env) {
        makeFavorites(env, {});
        // A shortcut whose target is a folder; its command opens that folder in the view.
        env.makeFile(favorites + "\\Sub.lnk", "8#\"\\A\\Sub\"");
    });
    w.view().list("\\", 0);
    w.frame->routeCommand(CmdFavoriteFirst);
    QCOMPARE(w.view().currentPath(), QString("\\A\\Sub"));
    // Numbers beyond the favorites are nobody's.
    w.frame->routeCommand(CmdFavoriteFirst + 1);
    QCOMPARE(w.view().currentPath(), QString("\\A\\Sub"));
}

void TestFavorites::userPathItems_data() {
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("items"); // between "&Start Menu" and "&User Path..."
    // With no paths only one separator stands between "&Start Menu" and "&User Path...".
    QTest::newRow("none") << QStringList{} << QStringList{"-"};
    // Each item shows the last path component, or the whole string when it has no backslash, and
    // is numbered Alt+1, Alt+2 in the list's order.
    QTest::newRow("last components, or the whole path without a backslash")
        << QStringList{"\\My Documents\\Letters", "\\Storage Card", "Plain"}
        << QStringList{"-", "Letters\tAlt+1", "Storage Card\tAlt+2", "Plain\tAlt+3", "-"};
    QTest::newRow("an ampersand shows as itself")
        << QStringList{"\\Tom & Jerry"} << QStringList{"-", "Tom && Jerry\tAlt+1", "-"};
    // A percent sign needs no escaping and is shown unchanged, unlike the ampersand.
    QTest::newRow("a percent sign stays")
        << QStringList{"\\100%2"} << QStringList{"-", "100%2\tAlt+1", "-"};
}

void TestFavorites::userPathItems() {
    QFETCH(QStringList, paths);
    QFETCH(QStringList, items);
    AppWindow w([](TestEnvironment& env) { makeFavorites(env, {}); });
    w.view().settings().userPaths = paths;
    w.frame->bands().InsertUserPaths(paths);
    const QStringList texts = goMenuTexts(w);
    const qsizetype start = texts.indexOf("&Start Menu");
    // Takes everything after "&Start Menu" except the last entry: with n texts and "&Start Menu"
    // at index s, that is n - s - 2 items.
    QCOMPARE(texts.mid(start + 1, texts.size() - start - 2), items);
    QCOMPARE(texts.last(), QString("&User Path...\tCtrl+U"));
    // Taken out, exactly the stored menu is left.
    w.frame->bands().RemoveUserPaths();
    QCOMPARE(goMenuTexts(w),
             QStringList({"F&avorites", "-", "My &Handheld PC", "&Desktop", "&My Documents",
                          "&Start Menu", "-", "&User Path...\tCtrl+U"}));
}

void TestFavorites::tenthUserPathIsAltZero() {
    AppWindow w([](TestEnvironment& env) {
        makeFavorites(env, {});
        for (int n = 1; n <= 10; ++n)
            env.makeFolder(QString("\\P%1").arg(n));
    });
    QStringList paths;
    for (int n = 1; n <= 10; ++n)
        paths.append(QString("\\P%1").arg(n));
    w.view().settings().userPaths = paths;
    w.frame->bands().InsertUserPaths(paths);
    // Paths one to nine get Alt+1 to Alt+9 and the tenth, on CmdUserPathLast, gets Alt+0.
    QCOMPARE(w.frame->bands().actions().action(CmdUserPathLast)->text(), QString("P10\tAlt+0"));
    // Alt with a digit, pressed on the list, opens that path in the view.
    QTest::keyClick(w.list(), Qt::Key_0, Qt::AltModifier);
    QCOMPARE(w.view().currentPath(), QString("\\P10"));
    QTest::keyClick(w.list(), Qt::Key_2, Qt::AltModifier);
    QCOMPARE(w.view().currentPath(), QString("\\P2"));
}

void TestFavorites::organiserRebuildsTheUserPathItems() {
    AppWindow w([](TestEnvironment& env) {
        makeFavorites(env, {});
        env.makeFolder("\\B");
        env.makeFolder("\\C");
    });
    const QStringList paths{"\\A", "\\B", "\\C"};
    w.view().settings().userPaths = paths;
    w.frame->bands().InsertUserPaths(paths);
    // Runs once the organizer's modal loop turns the event loop, waiting until the dialog is up
    // and then selecting its first row for the script's Delete.
    QTimer::singleShot(0, [] {
        // Delete the first entry, then OK.
        QTRY_VERIFY(QApplication::activeModalWidget());
        auto* list = QApplication::activeModalWidget()->findChild<QTreeWidget*>();
        list->setCurrentItem(list->topLevelItem(0));
    });
    DialogScript script({{"User Path", "Delete"}, {"User Path", "OK"}});
    w.command(CmdUserPathOrganize);
    QVERIFY(script.finished());
    // The stored table loses "\A", and the rebuilt menu numbers the rest from Alt+1 again.
    QCOMPARE(w.view().settings().userPaths, QStringList({"\\B", "\\C"}));
    const QStringList texts = goMenuTexts(w);
    QCOMPARE(texts.mid(texts.indexOf("&Start Menu") + 1),
             QStringList({"-", "B\tAlt+1", "C\tAlt+2", "-", "&User Path...\tCtrl+U"}));
    QTest::keyClick(w.list(), Qt::Key_1, Qt::AltModifier);
    QCOMPARE(w.view().currentPath(), QString("\\B"));

    // The table is stored when the window closes.
    w.frame->close();
    FolderViewSettings loaded;
    loadViewSettings(w.registry, loaded);
    QCOMPARE(loaded.userPaths, QStringList({"\\B", "\\C"}));
}

QTEST_MAIN(TestFavorites)
#include "test_favorites.moc"
