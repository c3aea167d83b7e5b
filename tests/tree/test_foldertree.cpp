/*
 * Tests the folder tree over a temporary device. It covers the root and File Search items, syncing
 * to paths, refreshing from disk, item images, sort order, child indicators, symbolic links, and
 * keyboard, mouse and history navigation. Each test builds a Tree fixture with a fixed set of
 * folders and inspects the widget's items directly. In these tests, SyncToPath's first flag
 * re-reads the folder from disk and its second moves the selection to it; syncToTheRoot shows each
 * flag working alone.
 */
#include "platform/devicefs.h"
#include "platform/registry.h"
#include "testsupport/testenvironment.h"
#include "tree/foldertree.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

QStringList childNames(const QTreeWidgetItem* item) {
    QStringList names;
    for (int index = 0; index < item->childCount(); ++index)
        names.append(item->child(index)->text(0));
    return names;
}

// Returns the first direct child whose column 0 text matches exactly, or nullptr if none does.
QTreeWidgetItem* childNamed(const QTreeWidgetItem* item, const QString& name) {
    for (int index = 0; index < item->childCount(); ++index) {
        if (item->child(index)->text(0) == name)
            return item->child(index);
    }
    return nullptr;
}

// A device with a few levels of folders and a tree over it.
struct Tree {
    TestEnvironment env;
    Registry registry{env.registryFile()};
    SpecialFolderNames names;
    std::unique_ptr<FolderTree> tree;

    // firstPath goes straight to the FolderTree constructor; only
    // theFirstFolderIsMarkedByItsReading passes one.
    explicit Tree(const QString& firstPath = {}) {
        for (const char* folder :
             {"\\Windows\\Fonts\\Deep", "\\Windows\\Start Menu", "\\Apps\\Recycled",
              "\\Recycled\\Inside", "\\.hidden", "\\Data\\Network", "\\My Documents", "\\Empty"})
            env.makeFolder(folder);
        // A file beside the folders shows that files never become tree items.
        env.makeFile("\\Windows\\file.txt");
        tree = std::make_unique<FolderTree>(registry, names, firstPath);
    }
};

} // namespace

class TestFolderTree : public QObject {
    Q_OBJECT

private slots:
    void rebuildShowsTheRootLevel();
    void syncToTheRoot();
    void syncToFileSearch();
    void syncToADeepPathExpandsOnlyAncestors();
    void refreshShowsChangesOfTheFolder();
    void refreshKeepsCollapsedItemsCollapsed();
    void specialFolderImages();
    void childrenSortWithoutRegardToCase();
    void childrenOfACollapsedFolderAreMarkedWhenItOpens();
    void linksToFoldersAreFolders();
    void theFirstFolderIsMarkedByItsReading();
    void keyboardSelectionWaitsForRest();
    void homeAndEndGoThroughHistory();
};

void TestFolderTree::rebuildShowsTheRootLevel() {
    Tree t;
    QTreeWidgetItem* root = t.tree->rootItem();
    QCOMPARE(root->text(0), QString("My Handheld PC"));
    QVERIFY(root->isExpanded());
    // "Recycled" is never shown; hidden folders are.
    QCOMPARE(childNames(root),
             QStringList({".hidden", "Apps", "Data", "Empty", "My Documents", "Windows"}));
    QCOMPARE(t.tree->searchItem()->text(0), QString("File Search"));
    // Only two items sit at the top level: the root and File Search.
    QCOMPARE(t.tree->topLevelItemCount(), 2);
    // Nothing below the first level was read; children are only marked.
    QTreeWidgetItem* windows = childNamed(root, "Windows");
    // Windows has subfolders but no child items yet. The indicator alone shows it can be opened.
    QCOMPARE(windows->childCount(), 0);
    QCOMPARE(windows->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    QCOMPARE(childNamed(root, "Empty")->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    // A folder holding only "Recycled" has no children to show.
    QCOMPARE(childNamed(root, "Apps")->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    // ItemPath gives a device path for a folder but the display name for the root.
    QCOMPARE(t.tree->ItemPath(windows), QString("\\Windows"));
    QCOMPARE(t.tree->ItemPath(root), QString("My Handheld PC"));
}

void TestFolderTree::syncToTheRoot() {
    Tree t;
    t.tree->SyncToPath("\\Windows", false, true);
    t.env.makeFolder("\\Later");
    // With refresh on and selection off, the root is re-read and "Later" appears, while \Windows
    // stays selected.
    t.tree->SyncToPath("", true, false);
    QVERIFY(childNames(t.tree->rootItem()).contains("Later"));
    QCOMPARE(t.tree->SelectedPath(), QString("\\Windows"));
    // With selection on and refresh off, the root item itself becomes current, and SelectedPath
    // reports an empty string for it.
    t.tree->SyncToPath("", false, true);
    QCOMPARE(t.tree->currentItem(), t.tree->rootItem());
    QCOMPARE(t.tree->SelectedPath(), QString(""));
    QVERIFY(t.tree->isReady());
}

void TestFolderTree::syncToFileSearch() {
    Tree t;
    for (bool flag : {false, true}) {
        t.tree->SyncToPath("\\Windows", false, true);
        // All four flag combinations select the search item, and SelectedPath reports its text,
        // not a device path.
        t.tree->SyncToPath("File Search", flag, flag);
        QCOMPARE(t.tree->currentItem(), t.tree->searchItem());
        QCOMPARE(t.tree->SelectedPath(), QString("File Search"));
    }
}

void TestFolderTree::syncToADeepPathExpandsOnlyAncestors() {
    Tree t;
    // The root is collapsed first to show that the sync reopens every ancestor on its way down.
    t.tree->rootItem()->setExpanded(false);
    t.tree->SyncToPath("\\Windows\\Fonts", false, true);
    QTreeWidgetItem* windows = childNamed(t.tree->rootItem(), "Windows");
    QTreeWidgetItem* fonts = childNamed(windows, "Fonts");
    QVERIFY(t.tree->rootItem()->isExpanded());
    QVERIFY(windows->isExpanded());
    QCOMPARE(t.tree->currentItem(), fonts);
    // The target itself is not expanded.
    QVERIFY(!fonts->isExpanded());
    QCOMPARE(t.tree->SelectedPath(), QString("\\Windows\\Fonts"));
    // A path the tree cannot follow leaves its deepest match.
    t.tree->SyncToPath("\\Windows\\fonts\\Deep", false, true);
    QCOMPARE(t.tree->currentItem(), windows);
    // "Recycled" is never shown, so this path can match nothing below the root.
    t.tree->SyncToPath("\\Recycled\\Inside", false, true);
    QCOMPARE(t.tree->currentItem(), t.tree->rootItem());
}

void TestFolderTree::refreshShowsChangesOfTheFolder() {
    Tree t;
    t.tree->SyncToPath("\\Windows", true, true);
    QTreeWidgetItem* windows = t.tree->currentItem();
    QCOMPARE(childNames(windows), QStringList({"Fonts", "Start Menu"}));
    t.env.makeFolder("\\Windows\\New");
    // The disk changes behind the tree's back: one folder is added and another removed.
    QDir(t.env.host("\\Windows\\Fonts")).removeRecursively();
    // Without the refresh flag the tree keeps what it read.
    t.tree->SyncToPath("\\Windows", false, true);
    QCOMPARE(childNames(windows), QStringList({"Fonts", "Start Menu"}));
    t.tree->SyncToPath("\\Windows", true, true);
    QCOMPARE(childNames(windows), QStringList({"New", "Start Menu"}));
    // A selected folder that vanished hands the selection to its parent.
    t.tree->SyncToPath("\\Windows\\New", false, true);
    QDir(t.env.host("\\Windows\\New")).removeRecursively();
    // With refresh on and selection off, the tree drops the vanished current item and makes its
    // parent current.
    t.tree->SyncToPath("\\Windows", true, false);
    QCOMPARE(t.tree->currentItem(), windows);
    QCOMPARE(childNames(windows), QStringList({"Start Menu"}));
}

void TestFolderTree::refreshKeepsCollapsedItemsCollapsed() {
    Tree t;
    t.tree->SyncToPath("\\Windows", false, true);
    QTreeWidgetItem* windows = t.tree->currentItem();
    QVERIFY(!windows->isExpanded());
    // Refreshing a collapsed folder reads its two children but does not open it.
    t.tree->SyncToPath("\\Windows", true, true);
    QVERIFY(!windows->isExpanded());
    QCOMPARE(windows->childCount(), 2);
    // One that was open stays open.
    windows->setExpanded(true);
    t.tree->SyncToPath("\\Windows", true, true);
    QVERIFY(windows->isExpanded());
    // One without children before stays collapsed.
    t.tree->SyncToPath("\\Empty", false, true);
    t.env.makeFolder("\\Empty\\Now");
    // Empty had no children when it was shown, so gaining one on refresh does not expand it.
    t.tree->SyncToPath("\\Empty", true, true);
    QVERIFY(!t.tree->currentItem()->isExpanded());
    QCOMPARE(childNames(t.tree->currentItem()), QStringList({"Now"}));
}

void TestFolderTree::specialFolderImages() {
    Tree t;
    // Both syncs load the nested special folders, so childNamed can reach them below.
    t.tree->SyncToPath("\\Data\\Network", false, true);
    t.tree->SyncToPath("\\Windows\\Start Menu", false, true);
    QTreeWidgetItem* root = t.tree->rootItem();
    // The images of the root, Network, Start Menu, My Documents, an ordinary folder and File
    // Search are all checked.
    QCOMPARE(FolderTree::imageOf(root), int(FolderTree::RootImage));
    QCOMPARE(FolderTree::imageOf(childNamed(childNamed(root, "Data"), "Network")),
             int(FolderTree::NetworkImage));
    QCOMPARE(FolderTree::imageOf(childNamed(childNamed(root, "Windows"), "Start Menu")),
             int(FolderTree::StartMenuImage));
    QCOMPARE(FolderTree::imageOf(childNamed(root, "My Documents")),
             int(FolderTree::MyDocumentsImage));
    QCOMPARE(FolderTree::imageOf(childNamed(root, "Windows")), int(FolderTree::FolderImage));
    QCOMPARE(FolderTree::imageOf(t.tree->searchItem()), int(FolderTree::SearchImage));
}

void TestFolderTree::childrenSortWithoutRegardToCase() {
    Tree t;
    t.env.makeFolder("\\Data\\zeta");
    t.env.makeFolder("\\Data\\Alpha");
    t.tree->SyncToPath("\\Data", true, true);
    QTreeWidgetItem* data = t.tree->currentItem();
    // Children are ordered without regard to case: "Alpha", "Network", "zeta".
    QCOMPARE(childNames(data), QStringList({"Alpha", "Network", "zeta"}));
    // Newcomers take their places among the children already there, in the
    // list's order whatever the locale's collation says.
    const QString emile = QChar(0xC9) + QString("mile");
    t.env.makeFolder("\\Data\\beta");
    t.env.makeFolder("\\Data\\Omega");
    t.env.makeFolder("\\Data\\" + emile);
    // "beta" and "Omega" must land between the existing names by the same case-blind rule.
    t.tree->SyncToPath("\\Data", true, true);
    QCOMPARE(childNames(data), QStringList({"Alpha", "beta", "Network", "Omega", "zeta", emile}));
}

void TestFolderTree::childrenOfACollapsedFolderAreMarkedWhenItOpens() {
    Tree t;
    QTreeWidgetItem* root = t.tree->rootItem();
    QTreeWidgetItem* windows = childNamed(root, "Windows");
    t.tree->SyncToPath("\\Windows\\Fonts", false, true);
    // Syncing opened Windows; closing it again here lets the refresh below run on a collapsed
    // folder.
    windows->setExpanded(false);
    t.env.makeFolder("\\Windows\\New\\Inside");
    t.env.makeFolder("\\Windows\\Bare");
    // Windows is re-read while collapsed: "New" has a subfolder and "Bare" has none. It stays
    // collapsed.
    t.tree->SyncToPath("\\Windows", true, true);
    QVERIFY(!windows->isExpanded());
    // Opened again by the program, which does not read it again.
    t.tree->SyncToPath("\\Windows\\Fonts", false, true);
    // The indicators were set when the program reopened Windows, with no new read. "New" shows one
    // and "Bare" does not.
    QCOMPARE(childNamed(windows, "New")->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    QCOMPARE(childNamed(windows, "Bare")->childIndicatorPolicy(),
             QTreeWidgetItem::DontShowIndicator);
    // Opened by the user.
    t.env.makeFolder("\\Data\\Sub\\Deeper");
    t.tree->SyncToPath("\\Data", true, true);
    QTreeWidgetItem* data = childNamed(root, "Data");
    QVERIFY(!data->isExpanded());
    // Expanding by hand sets the new children's indicators just as the program's reopening does.
    data->setExpanded(true);
    QCOMPARE(childNamed(data, "Sub")->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    QCOMPARE(childNamed(data, "Network")->childIndicatorPolicy(),
             QTreeWidgetItem::DontShowIndicator);
}

void TestFolderTree::linksToFoldersAreFolders() {
    Tree t;
    // Makes an absolute link to Windows, a relative link "." so that Self points back at Data
    // itself, and a link to a name that does not exist.
    QVERIFY(QFile::link(t.env.host("\\Windows"), t.env.host("\\Data\\Windows link")));
    QVERIFY(QFile::link(".", t.env.host("\\Data\\Self")));
    QVERIFY(QFile::link("missing", t.env.host("\\Data\\Dangling")));
    t.env.makeFile("\\Data\\file.txt");
    // A folder holding a link to itself opens one level at a time.
    t.tree->SyncToPath("\\Data\\Self\\Self", false, true);
    QCOMPARE(t.tree->SelectedPath(), QString("\\Data\\Self\\Self"));
    QTreeWidgetItem* data = childNamed(t.tree->rootItem(), "Data");
    // The dangling link and file.txt are left out. Both working links are listed as folders.
    QCOMPARE(childNames(data), QStringList({"Network", "Self", "Windows link"}));
    QCOMPARE(childNamed(data, "Windows link")->childIndicatorPolicy(),
             QTreeWidgetItem::ShowIndicator);
    QCOMPARE(childNamed(data, "Self")->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    QCOMPARE(childNamed(data, "Network")->childIndicatorPolicy(),
             QTreeWidgetItem::DontShowIndicator);
}

void TestFolderTree::theFirstFolderIsMarkedByItsReading() {
    {
        Tree t("\\Windows");
        // Windows holds Fonts and Start Menu, so after its own reading it shows an indicator and
        // both children.
        t.tree->SyncToPath("\\Windows", true, true);
        QTreeWidgetItem* windows = t.tree->currentItem();
        QCOMPARE(windows->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
        QCOMPARE(childNames(windows), QStringList({"Fonts", "Start Menu"}));
    }
    {
        // The first listing fell back to the root: its reading marks the folder instead.
        Tree t("\\Windows");
        // Only the root is re-read here, yet Windows still gets its indicator.
        t.tree->SyncToPath(QString(), true, true);
        QCOMPARE(childNamed(t.tree->rootItem(), "Windows")->childIndicatorPolicy(),
                 QTreeWidgetItem::ShowIndicator);
    }
}

void TestFolderTree::keyboardSelectionWaitsForRest() {
    Tree t;
    // The tree is shown, activated and focused so that key clicks reach it as user input.
    t.tree->show();
    QApplication::setActiveWindow(t.tree.get());
    t.tree->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(t.tree.get()));
    t.tree->SyncToPath("", false, true);
    QSignalSpy navigated(t.tree.get(), &FolderTree::navigateRequested);
    // Three Down presses from the root move through .hidden, then Apps, then Data.
    for (int move = 0; move < 3; ++move)
        QTest::keyClick(t.tree.get(), Qt::Key_Down);
    // Nothing is emitted at once; navigation waits until the keys stop.
    QCOMPARE(navigated.size(), 0);
    // Waits up to 2 s for exactly one signal, which carries only the last item reached.
    QTRY_COMPARE_WITH_TIMEOUT(navigated.size(), 1, 2000);
    QCOMPARE(navigated.first().first().toString(), QString("\\Data"));
    // A further 600 ms with no second signal shows the wait fires only once.
    QTest::qWait(600);
    QCOMPARE(navigated.size(), 1);
    // A tap navigates at once.
    const QRect windows = t.tree->visualItemRect(childNamed(t.tree->rootItem(), "Windows"));
    // A mouse click emits navigateRequested at once, with no waiting period.
    QTest::mouseClick(t.tree->viewport(), Qt::LeftButton, {}, windows.center());
    QCOMPARE(navigated.size(), 2);
    QCOMPARE(navigated.last().first().toString(), QString("\\Windows"));
    // Programmatic selections never navigate.
    t.tree->SyncToPath("\\Apps", false, true);
    QTest::qWait(600);
    QCOMPARE(navigated.size(), 2);
}

void TestFolderTree::homeAndEndGoThroughHistory() {
    Tree t;
    t.tree->SyncToPath("\\Windows", false, true);
    QSignalSpy back(t.tree.get(), &FolderTree::backRequested);
    QSignalSpy forward(t.tree.get(), &FolderTree::forwardRequested);
    QTest::keyClick(t.tree.get(), Qt::Key_Home);
    QTest::keyClick(t.tree.get(), Qt::Key_End);
    // Home and End each emit one history request. Neither moves the selection.
    QCOMPARE(back.size(), 1);
    QCOMPARE(forward.size(), 1);
    QCOMPARE(t.tree->SelectedPath(), QString("\\Windows"));
}

QTEST_MAIN(TestFolderTree)
#include "test_foldertree.moc"
