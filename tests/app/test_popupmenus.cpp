// The pop-up menus of the list and the tree, and the tree's own commands.

#include "bands/contextmenus.h"
#include "common/commandids.h"
#include "fileops/appwindow.h"
#include "fileops/renameentry.h"
#include "testsupport/dialogscript.h"
#include "testsupport/listrows.h"
#include "tree/foldertree.h"
#include "view/folderlistwindow.h"
#include "view/rootdisplayname.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

// The tree every test starts from: folder A holding two files and the subfolder Inner, and an
// empty folder B beside it.
void twoFoldersAndFiles(TestEnvironment& env) {
    env.makeFile("\\A\\a.txt", "a");
    env.makeFile("\\A\\b.txt", "b");
    env.makeFolder("\\A\\Inner");
    env.makeFolder("\\B");
}

// What the next pop-up showed: its items' texts with "-" for a disabled one
// and "*" for a checked one, submenus' items after a "/". Closes it.
struct PopupSpy {
    // Stays null until a menu was seen, so a test can tell no pop-up from a pop-up with no items.
    QMenu* shown = nullptr;
    QStringList items;
    PopupSpy() {
        // The first look is queued on the event loop, so it only runs once the code under test or
        // the test spins events.
        QTimer::singleShot(0, [this] { poll(); });
    }
    void poll() {
        // Only a QMenu counts; any other active pop-up is treated like none and looked for again.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            // Keeps looking every 5 ms, so a test expecting no pop-up must check shown before one
            // could appear.
            QTimer::singleShot(5, [this] { poll(); });
            return;
        }
        shown = menu;
        describe(menu, QString());
        // Closing right after reading ends the pop-up, so the test does not stay in the menu and a
        // later spy can catch the next one.
        menu->close();
    }
    void describe(QMenu* menu, const QString& prefix) {
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            // The '&' mnemonic markers are dropped so items compare by their visible text.
            QString text = prefix + QString(action->text()).remove('&');
            if (!action->isEnabled())
                text += "-";
            // The markers follow in a fixed order: a disabled, checked "Name" reads "Name-*".
            if (action->isChecked())
                text += "*";
            items.append(text);
            // The parent's whole entry, markers included, becomes the prefix: a checked "Size"
            // under "Arrange Icons by" reads "Arrange Icons by/Size*".
            if (action->menu())
                describe(action->menu(), text + "/");
        }
    }
};

QTreeWidgetItem* treeItem(AppWindow& w, const QString& name) {
    const auto found = w.frame->treePane()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    // Null when no item has exactly this text; of several matches the first is returned.
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

class TestPopupMenus : public QObject {
    Q_OBJECT

private slots:
    void listPopupFollowsTheSelection_data();
    void listPopupFollowsTheSelection();
    void backgroundPopupShowsTheState();
    void searchResultsGreyCreation();
    void treePopupLeavesOutTheSearchResults();
    void treeRenameRules_data();
    void treeRenameRules();
    void deletingTheTreeFolderListsItsParent();
    void upOnTheRootListsTheRoot();
};

void TestPopupMenus::listPopupFollowsTheSelection_data() {
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<int>("popup"); // -1: none
    QTest::newRow("one file") << QStringList{"a.txt"} << int(ContextMenus::OneFile);
    QTest::newRow("one folder") << QStringList{"Inner"} << int(ContextMenus::OneFolder);
    QTest::newRow("several") << QStringList{"a.txt", "Inner"} << int(ContextMenus::Several);
    QTest::newRow("nothing") << QStringList{} << int(ContextMenus::Background);
    // Selecting only the ".." row is the one case that must show no pop-up at all.
    QTest::newRow("only the parent row") << QStringList{".."} << -1;
}

void TestPopupMenus::listPopupFollowsTheSelection() {
    QFETCH(QStringList, selected);
    QFETCH(int, popup);
    AppWindow w(twoFoldersAndFiles);
    // Shows the ".." parent row, which the last data row selects.
    w.view().settings().view.ShowUpLevel = 1;
    w.view().list("\\A", 0);
    w.select(selected);
    PopupSpy spy;
    w.frame->ShowListMenu(QPoint(5, 5));
    // One pass of events lets the spy look once; for the no-pop-up row that is all it gets before
    // shown is checked.
    QCoreApplication::processEvents();
    if (popup < 0) {
        QVERIFY(!spy.shown);
        return;
    }
    QTRY_VERIFY(spy.shown);
    QCOMPARE(spy.shown, w.frame->popupMenus()->menu(ContextMenus::Popup(popup)));
    QVERIFY(spy.items.contains("Properties..."));
}

void TestPopupMenus::backgroundPopupShowsTheState() {
    // The empty start path lists the root, where Properties is expected disabled.
    AppWindow w(twoFoldersAndFiles, "");
    w.view().selection().clearSelection();
    w.command(CmdSortSize);
    {
        PopupSpy spy;
        w.frame->ShowListMenu(QPoint(5, 5));
        QTRY_VERIFY(spy.shown);
        QVERIFY(spy.items.contains("Arrange Icons by/Size*"));
        QVERIFY(spy.items.contains("Arrange Icons by/Name"));
        // The clipboard holds nothing from this test yet, so both paste items are expected
        // disabled.
        QVERIFY(spy.items.contains("Paste-") && spy.items.contains("Paste Shortcut-"));
        QVERIFY(spy.items.contains("Properties...-")); // at the root
    }
    w.view().list("\\A", 0);
    w.select({"a.txt"});
    // Copying a file is what enables both paste items in the background pop-up that follows.
    w.command(CmdCopy);
    w.view().selection().clearSelection();
    PopupSpy spy;
    w.frame->ShowListMenu(QPoint(5, 5));
    QTRY_VERIFY(spy.shown);
    QVERIFY(spy.items.contains("Paste") && spy.items.contains("Paste Shortcut"));
    QVERIFY(spy.items.contains("Properties..."));
}

void TestPopupMenus::searchResultsGreyCreation() {
    AppWindow w(twoFoldersAndFiles);
    w.view().searchResults() = {{"\\A", "a.txt", 0, 0, 1}};
    w.view().list(FolderView::SearchFolder, 0);
    w.select({"a.txt"});
    {
        PopupSpy spy;
        w.frame->ShowListMenu(QPoint(5, 5));
        QTRY_VERIFY(spy.shown);
        // Inside search results, Shortcut is expected disabled.
        QVERIFY(spy.items.contains("Shortcut-"));
    }
    // Back in a folder, Shortcut is there again.
    w.view().list("\\A", 0);
    w.select({"b.txt"});
    PopupSpy spy;
    w.frame->ShowListMenu(QPoint(5, 5));
    QTRY_VERIFY(spy.shown);
    QVERIFY(spy.items.contains("Shortcut"));
}

void TestPopupMenus::treePopupLeavesOutTheSearchResults() {
    AppWindow w(twoFoldersAndFiles);
    FolderTree* tree = w.frame->treePane();
    {
        PopupSpy spy;
        // Opening the pop-up at the middle of B's row must also make B the tree's current item.
        w.frame->ShowTreeMenu(tree->visualItemRect(treeItem(w, "B")).center(), true);
        QTRY_VERIFY(spy.shown);
        QCOMPARE(spy.shown, w.frame->popupMenus()->menu(ContextMenus::Tree));
        QCOMPARE(tree->currentItem(), treeItem(w, "B"));
    }
    PopupSpy spy;
    w.frame->ShowTreeMenu(tree->visualItemRect(tree->searchItem()).center(), true);
    QCoreApplication::processEvents();
    QVERIFY(!spy.shown);
}

void TestPopupMenus::treeRenameRules_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("colon") << "\\B"
                           << "x:y"
                           << "A filename cannot contain these characters:\n\n\\/:,;*?<>|";
    QTest::newRow("empty") << "\\B"
                           << ""
                           << "Input file name.";
    QTest::newRow("root") << ""
                          << "New"
                          << "Cannot rename file.";
    QTest::newRow("search results") << FolderView::SearchFolder << "New"
                                    << "Cannot rename file.";
    // A already exists beside B, so this rename is refused.
    QTest::newRow("name taken") << "\\B"
                                << "A"
                                << "Cannot rename file.";
    QTest::newRow("renamed") << "\\B"
                             << "C"
                             << "";
}

void TestPopupMenus::treeRenameRules() {
    QFETCH(QString, path);
    QFETCH(QString, text);
    QFETCH(QString, message);
    AppWindow w(twoFoldersAndFiles);
    FolderTree* tree = w.frame->treePane();
    // Makes the folder to be renamed the tree's current item first.
    tree->SyncToPath(path, false, true);
    std::unique_ptr<DialogScript> script;
    // A script is only set up when a message box is expected, and it answers that single box with
    // OK.
    if (!message.isEmpty())
        script =
            std::make_unique<DialogScript>(std::initializer_list<DialogScript::Step>{{"", "OK"}});
    // True only when the new name was taken, which must hold exactly when no message is expected.
    const bool accepted = RenameTreeFolder(w.view(), *tree, w.frame.get(), path, text);
    QCOMPARE(accepted, message.isEmpty());
    if (script) {
        QVERIFY(script->finished());
        QCOMPARE(script->seen()[0].texts, QStringList{message});
        // The editor is open again with the typed text.
        QVERIFY(tree->isEditing());
        return;
    }
    // On success the folder is renamed on disk, the tree shows it under the new name and the list
    // follows to \C.
    QVERIFY(QDir(w.env.host("\\C")).exists() && !QDir(w.env.host("\\B")).exists());
    QVERIFY(treeItem(w, "C"));
    QCOMPARE(w.view().currentPath(), QString("\\C"));
}

void TestPopupMenus::deletingTheTreeFolderListsItsParent() {
    AppWindow w(twoFoldersAndFiles);
    FolderTree* tree = w.frame->treePane();
    // The tree gets the focus, so the routed delete applies to its current folder rather than to
    // the list.
    tree->SyncToPath("\\A\\Inner", false, true);
    tree->setFocus();
    DialogScript script({{"Confirm File Delete", "Yes"}});
    w.frame->routeCommand(CmdDelete);
    QVERIFY(script.finished());
    QVERIFY(!QDir(w.env.host("\\A\\Inner")).exists());
    // With the folder gone, the list moves to its parent.
    QCOMPARE(w.view().currentPath(), QString("\\A"));
    QVERIFY(!treeItem(w, "Inner"));
}

void TestPopupMenus::upOnTheRootListsTheRoot() {
    AppWindow w(twoFoldersAndFiles);
    FolderTree* tree = w.frame->treePane();
    tree->SyncToPath("\\A", false, true);
    tree->setFocus();
    // Up from \A reaches the root, shown as the empty path with the tree on its root item.
    w.frame->routeCommand(CmdGoUp);
    QCOMPARE(w.view().currentPath(), QString());
    QCOMPARE(tree->currentItem(), tree->rootItem());
    // A second Up at the root stays there and lists the root's folders again.
    w.frame->routeCommand(CmdGoUp);
    QCOMPARE(w.view().currentPath(), QString());
    QCOMPARE(rowNames(w.view()), (QStringList{"A", "B"}));
}

QTEST_MAIN(TestPopupMenus)
#include "test_popupmenus.moc"
