// Shortcuts, Copy to and Move to, and the preferred applications, through
// the main window.

#include "appwindow.h"
#include "bands/bandbar.h"
#include "bands/commandactions.h"
#include "common/commandids.h"
#include "fileops/makeshortcut.h"
#include "fileops/preferredapps.h"
#include "platform/shortcutfile.h"
#include "testsupport/dialogscript.h"
#include "testsupport/listrows.h"
#include "tree/foldertree.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The main window fixture: two files and a folder whose name contains a dot in \A, and an empty
// \B.
void notesAndFolders(TestEnvironment& env) {
    env.makeFile("\\A\\Notes.txt", "n");
    env.makeFile("\\A\\b.txt", "b");
    env.makeFolder("\\A\\My.Data");
    env.makeFolder("\\B");
}

// Maps a device path to its host path through the window's environment.
bool exists(AppWindow& w, const QString& devicePath) {
    return QFile::exists(w.env.host(devicePath));
}

// The File menu's Send To submenu.
QMenu* sendToMenu(AppWindow& w) {
    // The File menu is the first action of the menu bar; nullptr comes back when it has no item
    // whose text is "Send T&o", with the mnemonic ampersand included.
    QMenu* file = w.frame->bands().menuBar()->actions().first()->menu();
    for (QAction* action : file->actions()) {
        if (action->text() == "Send T&o")
            return action->menu();
    }
    return nullptr;
}

} // namespace

class TestSending : public QObject {
    Q_OBJECT

private slots:
    void shortcutNames_data();
    void shortcutNames();
    void shortcutHereListsTheNewShortcuts();
    void sendShortcutToAnotherFolder();
    void copyToWithOnlyTheParentRowDoesNothing();
    void copyToAndMoveTo();
    void cancelAfterANewFolderStillRefreshes();
    void preferredApplicationsMenu();
    void shortcutTargetsLoseTheirArguments();
    void preferredFolderReceivesShortcuts();
};

void TestSending::shortcutNames_data() {
    QTest::addColumn<int>("noMention");
    QTest::addColumn<int>("hideExtensions");
    QTest::addColumn<int>("noExtShortcut");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("names"); // after making two
    // Defaults: "Shortcut to " is prefixed and ".txt" is dropped; the second shortcut of the same
    // source gets " (2)".
    QTest::newRow("defaults") << 0 << 1 << 1 << "Notes.txt"
                              << QStringList{"Shortcut to Notes.lnk", "Shortcut to Notes (2).lnk"};
    QTest::newRow("no mention, extensions kept")
        << 1 << 0 << 0 << "Notes.txt" << QStringList{"Notes.txt.lnk", "Notes.txt (2).lnk"};
    // With HideExtensions 0 but NoExtShortcut 1, "My.Data" loses everything from its dot and gives
    // "Shortcut to My".
    QTest::newRow("folder with a dot")
        << 0 << 0 << 1 << "My.Data" << QStringList{"Shortcut to My.lnk", "Shortcut to My (2).lnk"};
}

void TestSending::shortcutNames() {
    QFETCH(int, noMention);
    QFETCH(int, hideExtensions);
    QFETCH(int, noExtShortcut);
    QFETCH(QString, source);
    QFETCH(QStringList, names);
    TestEnvironment env;
    env.makeFile("\\A\\Notes.txt");
    env.makeFolder("\\A\\My.Data");
    env.makeFolder("\\B");
    FolderViewSettings settings;
    settings.view.NoShortcutMention = noMention;
    settings.view.HideExtensions = hideExtensions;
    settings.NoExtShortcut = noExtShortcut;
    MakeShortcut(settings, "\\B", "\\A", source);
    MakeShortcut(settings, "\\B", "\\A", source);
    // Both lists are sorted so the comparison ignores listing order.
    QStringList made = QDir(env.host("\\B")).entryList(QDir::Files);
    made.sort();
    names.sort();
    QCOMPARE(made, names);
    // A space sorts before a dot, so after sorting names.last() is the shortcut without " (2)";
    // its target is the source's device path in quotes.
    QCOMPARE(ShortcutFile::target("\\B\\" + names.last()), QString("\"\\A\\" + source + "\""));
}

void TestSending::shortcutHereListsTheNewShortcuts() {
    AppWindow w(notesAndFolders);
    w.select({"Notes.txt", "My.Data"});
    w.command(CmdShortcut);
    // rowOf gives a non-negative row only for names the list shows, so both new shortcuts must
    // already be listed in \A.
    QVERIFY(w.rowOf("Shortcut to Notes.lnk") >= 0 && w.rowOf("Shortcut to My.lnk") >= 0);
}

void TestSending::sendShortcutToAnotherFolder() {
    AppWindow w(notesAndFolders);
    w.select({"b.txt"});
    QTreeWidget* tree = nullptr;
    // The timer is armed before the command, so it fires from inside the modal dialog's event
    // loop, waits for the dialog and selects B in its tree.
    QTimer::singleShot(0, [&] {
        // Pick \B in the dialog, then OK.
        QTRY_VERIFY(QApplication::activeModalWidget());
        tree = QApplication::activeModalWidget()->findChild<QTreeWidget*>();
        QTreeWidgetItem* root = tree->topLevelItem(0);
        for (int index = 0; index < root->childCount(); ++index) {
            if (root->child(index)->text(0) == "B")
                tree->setCurrentItem(root->child(index));
        }
    });
    DialogScript script({{"Create shortcut to", "OK"}});
    w.command(CmdSendShortcutTo);
    QVERIFY(script.finished());
    QVERIFY(exists(w, "\\B\\Shortcut to b.lnk"));
    // The shortcut was made in \B, so the list showing \A gets no row for it.
    QVERIFY(w.rowOf("Shortcut to b.lnk") < 0);
}

void TestSending::copyToWithOnlyTheParentRowDoesNothing() {
    AppWindow w(notesAndFolders);
    // With ShowUpLevel on, the listing of \A gets a ".." row, which is the only one selected.
    w.view().settings().view.ShowUpLevel = 1;
    w.view().list("\\A", 0);
    w.select({".."});
    DialogScript script({{"Copy file to", "OK"}});
    w.command(CmdCopyTo);
    QVERIFY(script.finished());
    // Copy to with only ".." picked copies nothing: \A still holds its 3 entries, Notes.txt, b.txt
    // and My.Data.
    QCOMPARE(QDir(w.env.host("\\A")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 3);
}

void TestSending::copyToAndMoveTo() {
    AppWindow w(notesAndFolders);
    // A single-shot timer fires once, so pickB is called again before each command that opens the
    // folder dialog.
    auto pickB = [] {
        QTimer::singleShot(0, [] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            auto* tree = QApplication::activeModalWidget()->findChild<QTreeWidget*>();
            tree->setCurrentItem(tree->findItems("B", Qt::MatchExactly | Qt::MatchRecursive)[0]);
        });
    };
    w.select({"Notes.txt"});
    pickB();
    {
        DialogScript script({{"Copy file to", "OK"}});
        w.command(CmdCopyTo);
        QVERIFY(script.finished());
    }
    QVERIFY(exists(w, "\\B\\Notes.txt") && exists(w, "\\A\\Notes.txt"));
    w.select({"My.Data"});
    pickB();
    {
        DialogScript script({{"Move file to", "OK"}});
        w.command(CmdMoveTo);
        QVERIFY(script.finished());
    }
    QVERIFY(exists(w, "\\B\\My.Data") && !exists(w, "\\A\\My.Data"));
    // The moved folder leaves the list of \A, and the tree now shows My.Data under B.
    QVERIFY(w.rowOf("My.Data") < 0);
    QCOMPARE(w.frame->treePane()->findItems("My.Data", Qt::MatchRecursive)[0]->parent()->text(0),
             QString("B"));
}

void TestSending::cancelAfterANewFolderStillRefreshes() {
    AppWindow w(notesAndFolders);
    w.select({"Notes.txt"});
    // New Folder first creates a folder in \A, then Cancel closes the dialog without copying.
    DialogScript script({{"Copy file to", "New Folder"}, {"Copy file to", "Cancel"}});
    w.command(CmdCopyTo);
    QVERIFY(script.finished());
    QVERIFY(exists(w, "\\A\\New Folder"));
    QVERIFY(w.rowOf("New Folder") >= 0);
    // The new folder appears in the list and exactly once in the tree, although the dialog was
    // cancelled.
    QCOMPARE(w.frame->treePane()->findItems("New Folder", Qt::MatchRecursive).size(), 1);
}

void TestSending::preferredApplicationsMenu() {
    AppWindow w([](TestEnvironment& env) {
        // arg pads with zeros to two digits, app01 to app12, so the names sort in numeric order.
        for (int index = 1; index <= 12; ++index)
            env.makeFile(QString("\\Windows\\SendTo\\app%1.exe").arg(index, 2, 10, QChar('0')));
        // An ampersand and a %2 in the name test that the label is neither a mnemonic nor a format
        // argument.
        env.makeFile("\\Windows\\SendTo\\A&B %2.exe");
        env.makeFile("\\Windows\\SendTo\\readme.txt");
        env.makeFolder("\\Windows\\SendTo\\folder.exe");
        env.makeFile("\\A\\doc.txt");
    });
    w.frame->buildAppMenu();
    QStringList texts;
    for (QAction* action : sendToMenu(w)->actions())
        texts.append(action->isSeparator() ? "-" : action->text());
    // Five fixed items, one separator, then maxPreferredApps app items.
    QCOMPARE(texts.size(), 5 + 1 + maxPreferredApps);
    QCOMPARE(texts[5], QString("-"));
    // Names show as they are.
    QCOMPARE(texts[6], QString("A&&B %2\tCtrl+1"));
    QCOMPARE(texts[7], QString("app01\tCtrl+2"));
    // texts[15] is the tenth app item (6 to 15), which gets Ctrl+0 after Ctrl+1 to Ctrl+9.
    QCOMPARE(texts[15], QString("app09\tCtrl+0"));
    // Rebuilding replaces the items.
    w.frame->buildAppMenu();
    // A second build must replace the items rather than append to them, so the count is unchanged.
    QCOMPARE(sendToMenu(w)->actions().size(), 5 + 1 + maxPreferredApps);
    // Index 9 is the same tenth entry, app09, that is on Ctrl+0.
    QCOMPARE(w.frame->sendCommands().preferredApps()[9].program,
             QString("\\Windows\\SendTo\\app09.exe"));
    // A file selected in the list enables them.
    w.select({"doc.txt"});
    QVERIFY(w.enabled(CmdPreferredAppFirst + 9));
}

void TestSending::shortcutTargetsLoseTheirArguments() {
    TestEnvironment env;
    env.makeFile("\\Send\\Editor.lnk");
    // makeFile creates the \Send folder; removing the file leaves only the folder, so create
    // writes Editor.lnk fresh.
    QFile::remove(env.host("\\Send\\Editor.lnk"));
    QVERIFY(ShortcutFile::create("\\Send\\Editor.lnk", "\"\\Program Files\\ed.exe\" -x -y"));
    QVERIFY(ShortcutFile::create("\\Send\\Plain.lnk", "\\Windows\\plain.exe"));
    // The label is the file name without .lnk, and the program is the target without its quotes or
    // arguments.
    const auto apps = readPreferredApps("\\Send");
    QCOMPARE(apps.size(), size_t(2));
    QCOMPARE(apps[0].label, QString("Editor"));
    QCOMPARE(apps[0].program, QString("\\Program Files\\ed.exe"));
    QCOMPARE(apps[1].program, QString("\\Windows\\plain.exe"));
}

void TestSending::preferredFolderReceivesShortcuts() {
    AppWindow w([](TestEnvironment& env) {
        env.makeFile("\\A\\doc.txt");
        env.makeFolder("\\Inbox");
        // A placeholder file makes \Windows\SendTo exist before the shortcut is created in it.
        env.makeFile("\\Windows\\SendTo\\dummy");
    });
    QVERIFY(ShortcutFile::create("\\Windows\\SendTo\\Inbox.lnk", "\"\\Inbox\""));
    w.frame->buildAppMenu();
    w.select({"doc.txt"});
    // Ctrl+1 runs the first preferred entry, Inbox.lnk; its target is a folder, so the selected
    // file gets a shortcut there named as Make Shortcut names it.
    QTest::keyClick(w.list(), Qt::Key_1, Qt::ControlModifier);
    QVERIFY(exists(w, "\\Inbox\\Shortcut to doc.lnk"));
}

QTEST_MAIN(TestSending)
#include "test_sending.moc"
