/*
 * Checks what FolderView lists on a device simulated by TestEnvironment. The tests cover which
 * entries appear and in what order, the ".." row, the selection after a move, status bar texts,
 * search results, the choice of first folder, history, and host names that do not map one-to-one.
 * Most tests build the device, open a Registry on the environment's registry file, create a
 * FolderView on it, adjust settings, call list(path, 1), then read rows through rowNames and
 * selectedNames. The sorting test instead fills a FolderModel directly and checks sortRows against
 * std::stable_sort using the same compareItems ordering.
 */
#include "app/statusbar.h"
#include "common/viewsettings.h"
#include "platform/devicefs.h"
#include "platform/registry.h"
#include "testsupport/listrows.h"
#include "testsupport/testenvironment.h"
#include "view/displayinfo.h"
#include "view/folderview.h"
#include "view/sortorder.h"

#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace {

// A small device: folders A (holding B and a few special entries) and Other.
void makeDevice(const TestEnvironment& env) {
    // Making \A\B creates \A as well.
    env.makeFolder("\\A\\B");
    // Two folders that differ only in case from "Recycled", to show that the exclusion ignores
    // case.
    env.makeFolder("\\A\\Recycled");
    env.makeFolder("\\A\\rEcYcLeD");
    env.makeFolder("\\A\\.hiddenfolder");
    // A file whose name starts with "Recycled" is still listed. Its 2 bytes count in the status
    // totals.
    env.makeFile("\\A\\Recycled.txt", "12");
    env.makeFile("\\A\\b.txt", QByteArray(1000, 'b'));
    // A hidden file of 3 bytes: left out of the default listing but counted by refreshTotals.
    env.makeFile("\\A\\.hidden", "123");
    env.makeFolder("\\Other");
}

} // namespace

class TestListing : public QObject {
    Q_OBJECT

private slots:
    void rootHasNoParentEntry();
    void parentEntryComesFirstAndIsNotCounted();
    void recycledFoldersAreNeverListed();
    void filtersHideEntries_data();
    void filtersHideEntries();
    void storedAttributesAreFiltered();
    void childOfPreviousFolderIsSelected();
    void statusTexts();
    void vanishedSearchResultsAreDropped();
    void showSingleSelectsOneEntry();
    void refreshTotalsCountsEveryFile();
    void firstFolderChoice_data();
    void firstFolderChoice();
    void historyAndNavigationState();
    void awkwardNamesOpenTheirOwnFolders();
    void largeListsSortStably_data();
    void largeListsSortStably();
};

void TestListing::largeListsSortStably_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("ascending");
    // Each of the four keys is run in both directions, giving eight rows.
    for (const auto& [name, key] : {std::pair{"name", SortByName}, std::pair{"type", SortByType},
                                    std::pair{"size", SortBySize}, std::pair{"date", SortByDate}}) {
        QTest::addRow("%s forwards", name) << int(key) << true;
        QTest::addRow("%s backwards", name) << int(key) << false;
    }
}

void TestListing::largeListsSortStably() {
    QFETCH(int, key);
    QFETCH(bool, ascending);
    // Enough rows to be sorted in parts; names that differ only in case, and
    // sizes, types and times that repeat, so that ties are many.
    const FolderViewSettings settings;
    const DisplayInfo display(settings, [](const QString&) { return QString(); });
    FolderModel model(display);
    // Items are added between beginListing and endListing.
    model.beginListing();
    const QStringList extensions = {".txt", ".TXT", ".dat", ""};
    for (int i = 0; i < 6000; ++i) {
        FileItem item;
        // Every 50th item is a folder, so folders are mixed in among files. Name pairs such as
        // "F0.txt" and "f0.TXT" differ only in case.
        item.kind = i % 50 == 0 ? Folder : File;
        item.name =
            QStringLiteral("%1%2%3").arg(i % 2 ? "f" : "F").arg(i / 2).arg(extensions[i % 4]);
        item.size = std::uint32_t(i % 7);
        item.time = FileTime(i % 11);
        model.add(std::move(item));
    }
    model.endListing();

    // Row numbers in insertion order are stable-sorted with the same comparison, so tied items
    // keep their insertion order. sortRows must reproduce that exact order, including the order of
    // every tie.
    std::vector<int> expected(size_t(model.size()));
    for (int row = 0; row < model.size(); ++row)
        expected[size_t(row)] = row;
    const auto before = [&](const FileItem& a, const FileItem& b) {
        return compareItems(a, b, key, ascending) < 0;
    };
    std::stable_sort(expected.begin(), expected.end(),
                     [&](int a, int b) { return before(model.item(a), model.item(b)); });
    QStringList expectedNames;
    for (const int row : expected)
        expectedNames.append(model.item(row).name);

    // sortRows is given the same before predicate that produced the expected order.
    model.sortRows(before);
    QStringList sortedNames;
    for (int row = 0; row < model.size(); ++row)
        sortedNames.append(model.item(row).name);
    QCOMPARE(sortedNames, expectedNames);
}

void TestListing::rootHasNoParentEntry() {
    TestEnvironment env;
    makeDevice(env);
    Registry registry(env.registryFile());
    FolderView view(registry);
    view.settings().view.ShowUpLevel = 1;
    // The empty path is the root. No ".." row is added there even with ShowUpLevel set.
    view.list("", 1);
    QCOMPARE(rowNames(view), QStringList({"A", "Other"}));
    QVERIFY(!view.hasParentEntry());
    QCOMPARE(view.currentPath(), QString(""));
}

void TestListing::parentEntryComesFirstAndIsNotCounted() {
    TestEnvironment env;
    makeDevice(env);
    Registry registry(env.registryFile());
    FolderView view(registry);
    StatusBar bar;
    view.setStatusDisplay(&bar);
    view.settings().view.ShowUpLevel = 1;
    view.list("\\A", 1);
    // ".." comes first and folders come before files. The hidden entries and both Recycled folders
    // are absent.
    QCOMPARE(rowNames(view), QStringList({"..", "B", "b.txt", "Recycled.txt"}));
    QCOMPARE(view.model().item(0).kind, ParentLink);
    // The ".." row carries image index 0.
    QCOMPARE(view.model().item(0).iconIndex, 0);
    // The count of 3 covers B, b.txt and Recycled.txt, without "..". The bytes are 1000 + 2. The
    // hidden file's 3 bytes are excluded.
    QCOMPARE(bar.partTexts(), QStringList({"3 files", "1,002 bytes"}));
}

void TestListing::recycledFoldersAreNeverListed() {
    TestEnvironment env;
    makeDevice(env);
    Registry registry(env.registryFile());
    FolderView view(registry);
    view.list("\\A", 1);
    QVERIFY(!rowNames(view).contains("Recycled"));
    QVERIFY(!rowNames(view).contains("rEcYcLeD"));
    QVERIFY(rowNames(view).contains("Recycled.txt"));
}

void TestListing::filtersHideEntries_data() {
    QTest::addColumn<int>("hideHidden");
    QTest::addColumn<uint>("hideFolder");
    QTest::addColumn<QStringList>("names");
    // By default hidden entries are dropped. Showing them places ".hiddenfolder" among the folders
    // and ".hidden" among the files. HideFolder set to 1 removes all folders.
    QTest::newRow("defaults") << 1 << 0u << QStringList({"B", "b.txt", "Recycled.txt"});
    QTest::newRow("hidden shown") << 0 << 0u
                                  << QStringList({".hiddenfolder", "B", ".hidden", "b.txt",
                                                  "Recycled.txt"});
    QTest::newRow("no folders") << 0 << 1u << QStringList({".hidden", "b.txt", "Recycled.txt"});
}

void TestListing::filtersHideEntries() {
    QFETCH(int, hideHidden);
    QFETCH(uint, hideFolder);
    QFETCH(QStringList, names);
    TestEnvironment env;
    makeDevice(env);
    Registry registry(env.registryFile());
    FolderView view(registry);
    view.settings().view.HideHidden = hideHidden;
    view.settings().HideFolder = hideFolder;
    view.list("\\A", 1);
    QCOMPARE(rowNames(view), names);
}

void TestListing::storedAttributesAreFiltered() {
    TestEnvironment env;
    env.makeFolder("\\S");
    env.makeFile("\\S\\system.sys");
    env.makeFile("\\S\\hiddensystem.sys");
    env.makeFile("\\S\\plain.txt");
    env.makeFolder("\\S\\SystemFolder");
    // setAttributes returns false where the host cannot store the attributes, and the whole test
    // is skipped then.
    if (!DeviceFs::setAttributes("\\S\\system.sys", FILE_ATTRIBUTE_SYSTEM))
        QSKIP("the temporary folder's file system keeps no extended attributes");
    DeviceFs::setAttributes("\\S\\hiddensystem.sys", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN);
    DeviceFs::setAttributes("\\S\\SystemFolder", FILE_ATTRIBUTE_SYSTEM);
    Registry registry(env.registryFile());
    FolderView view(registry);
    const struct {
        int hideHidden, hideSystem;
        QStringList names;
    } cases[] = {
        {0, 0, {"SystemFolder", "hiddensystem.sys", "plain.txt", "system.sys"}},
        {1, 0, {"SystemFolder", "plain.txt", "system.sys"}},
        {0, 1, {"SystemFolder", "plain.txt"}},
    };
    // The same view is listed again for each case. A file that is both system and hidden goes with
    // HideHidden. HideSystem removes both system files but never SystemFolder.
    for (const auto& c : cases) {
        view.settings().view.HideHidden = c.hideHidden;
        view.settings().view.HideSystem = c.hideSystem;
        view.list("\\S", 1);
        QCOMPARE(rowNames(view), c.names);
    }
}

void TestListing::childOfPreviousFolderIsSelected() {
    TestEnvironment env;
    makeDevice(env);
    Registry registry(env.registryFile());
    FolderView view(registry);
    view.settings().view.ShowUpLevel = 1;
    view.list("\\A\\B", 1);
    // On a first listing the first row, here "..", is selected.
    QCOMPARE(selectedNames(view), QStringList({".."}));
    view.list("\\A", 1);
    // Going to the parent selects the folder just left. This holds at the root as well.
    QCOMPARE(selectedNames(view), QStringList({"B"}));
    view.list("", 1);
    QCOMPARE(selectedNames(view), QStringList({"A"}));
    // Other is not the parent of the previous path, so the first row is selected.
    view.list("\\Other", 1); // unrelated: the first row
    QCOMPARE(selectedNames(view), QStringList({".."}));
    view.goUp();
    // goUp also selects the folder it came from.
    QCOMPARE(selectedNames(view), QStringList({"Other"}));
}

void TestListing::statusTexts() {
    TestEnvironment env;
    env.makeFolder("\\Big");
    env.makeFile("\\Big\\a.bin", QByteArray(1'023'999, 'a'));
    env.makeFile("\\Big\\b.bin", QByteArray(1'000, 'b'));
    Registry registry(env.registryFile());
    FolderView view(registry);
    StatusBar bar;
    view.setStatusDisplay(&bar);
    view.list("\\Big", 1);
    // With the address bar shown, the bar has two parts: the entry count and the exact byte total
    // (1,023,999 + 1,000 = 1,024,999).
    QCOMPARE(bar.partTexts(), QStringList({"2 files", "1,024,999 bytes"}));
    view.setAddressBarShown(false);
    view.list("\\Big", 1);
    // Without the address bar there are three parts: folder name, count, and the size in the
    // compact pattern. 1,024,999 bytes is past 1,024,000, so it reads 0.98MB.
    QCOMPARE(bar.partTexts(), QStringList({"Big", "2", "0.98MB"}));
    view.list("", 1);
    // The root reads "My Handheld PC". Its one entry is the folder Big, which adds 0 bytes.
    QCOMPARE(bar.partTexts(), QStringList({"My Handheld PC", "1", "0.00KB"}));
    // A name is shown as it is, never read as markup.
    env.makeFolder("\\<b>bold");
    view.list("\\<b>bold", 1);
    QCOMPARE(bar.partTexts().first(), QString("<b>bold"));
    // Every QLabel part of the bar is checked, not only the first.
    for (const QLabel* part : bar.findChildren<QLabel*>())
        QCOMPARE(part->textFormat(), Qt::PlainText);
}

void TestListing::vanishedSearchResultsAreDropped() {
    TestEnvironment env;
    makeDevice(env);
    Registry registry(env.registryFile());
    FolderView view(registry);
    StatusBar bar;
    view.setStatusDisplay(&bar);
    view.settings().view.ShowUpLevel = 1;
    view.searchResults().push_back({"\\A", "b.txt", FILE_ATTRIBUTE_NORMAL, 0, 1000});
    view.searchResults().push_back({"\\A", "gone.txt", FILE_ATTRIBUTE_NORMAL, 0, 5});
    view.searchResults().push_back({"\\A", "B", FILE_ATTRIBUTE_DIRECTORY, 0, 0});
    // gone.txt has no file on disk, so it is dropped from the rows and from searchResults itself,
    // leaving two. The search folder gets no ".." row even with ShowUpLevel set, the first row is
    // selected, and listing it adds nothing to the history.
    view.list(FolderView::SearchFolder, 1);
    QCOMPARE(rowNames(view), QStringList({"B", "b.txt"}));
    QCOMPARE(view.searchResults().size(), size_t(2));
    QCOMPARE(view.currentPath(), FolderView::SearchFolder);
    QCOMPARE(bar.partTexts(), QStringList({"2 files", "1,000 bytes"}));
    QCOMPARE(selectedNames(view), QStringList({"B"}));
    QVERIFY(view.history().isEmpty());
}

void TestListing::showSingleSelectsOneEntry() {
    TestEnvironment env;
    makeDevice(env);
    Registry registry(env.registryFile());
    FolderView view(registry);
    view.list("", 1);
    // showSingle lists only the named entry, sets its folder to the parent path, selects it, and
    // makes the full path current.
    view.showSingle("\\A\\B");
    QCOMPARE(rowNames(view), QStringList({"B"}));
    QCOMPARE(view.model().item(0).folder, QString("\\A"));
    QCOMPARE(selectedNames(view), QStringList({"B"}));
    QCOMPARE(view.currentPath(), QString("\\A\\B"));
    // The root's display name only changes the current path to "". The rows stay as they were.
    view.showSingle("My Handheld PC");
    QCOMPARE(view.currentPath(), QString(""));
    QCOMPARE(rowNames(view), QStringList({"B"})); // the list stays as it was
}

void TestListing::refreshTotalsCountsEveryFile() {
    TestEnvironment env;
    makeDevice(env);
    Registry registry(env.registryFile());
    FolderView view(registry);
    StatusBar bar;
    view.setStatusDisplay(&bar);
    view.list("\\A", 1);
    // The file is removed on the host after listing. refreshTotals reads the disk again, so the
    // bytes become 2 (Recycled.txt) + 3 (.hidden) = 5.
    QFile::remove(env.host("\\A\\b.txt"));
    view.refreshTotals();
    // Hidden files count too; the list itself is not re-read.
    QCOMPARE(bar.partTexts(), QStringList({"3 files", "5 bytes"}));
}

void TestListing::firstFolderChoice_data() {
    QTest::addColumn<QString>("startPath"); // "-" for none
    QTest::addColumn<QString>("lastFolder");
    QTest::addColumn<int>("remember");
    QTest::addColumn<QString>("expected");
    // A start path that is a folder wins. A start path that is a file or does not exist leaves
    // lastFolder in place, even an absent one and even with RememberLastFolder off.
    QTest::newRow("start folder") << "\\Other"
                                  << "\\A" << 0 << "\\Other";
    QTest::newRow("start file keeps last folder") << "\\A\\b.txt"
                                                  << "\\A" << 0 << "\\A";
    QTest::newRow("missing start keeps last folder") << "\\Nope"
                                                     << "\\Gone" << 0 << "\\Gone";
    // With no start path, the last folder is used only when remembered and still present.
    // Otherwise the view starts at the root.
    QTest::newRow("remembered") << "-"
                                << "\\A\\B" << 1 << "\\A\\B";
    QTest::newRow("remembered but deleted") << "-"
                                            << "\\Gone" << 1 << "";
    QTest::newRow("not remembered") << "-"
                                    << "\\A" << 0 << "";
}

void TestListing::firstFolderChoice() {
    QFETCH(QString, startPath);
    QFETCH(QString, lastFolder);
    QFETCH(int, remember);
    QFETCH(QString, expected);
    TestEnvironment env;
    makeDevice(env);
    Registry registry(env.registryFile());
    FolderViewSettings stored;
    stored.lastFolder = lastFolder;
    stored.view.RememberLastFolder = remember;
    // Settings are written to the registry before the view exists, so that loadSettings reads them
    // back.
    saveViewSettings(registry, stored);

    FolderView view(registry);
    view.loadSettings();
    view.chooseFirstFolder(startPath == "-" ? std::nullopt : std::optional<QString>(startPath));
    QCOMPARE(view.currentPath(), expected);
}

void TestListing::historyAndNavigationState() {
    TestEnvironment env;
    makeDevice(env);
    Registry registry(env.registryFile());
    FolderView view(registry);
    QSignalSpy navigation(&view, &FolderView::navigationChanged);
    view.list("", 1);
    view.list("\\A", 1);
    view.list("\\A", 1); // a refresh adds no entry
    QCOMPARE(view.history().size(), size_t(2));
    // Each navigationChanged carries three flags. After two listings at \A they are true, true,
    // false.
    QCOMPARE(navigation.last(), QVariantList({true, true, false}));
    view.list("", 1);
    // Back at the root the first flag turns false, while the others keep their values.
    QCOMPARE(navigation.last(), QVariantList({false, true, false}));
}

// Folders whose host names a lossy or splitting mapping would confuse, each
// holding one folder that tells which host folder was entered.
void TestListing::awkwardNamesOpenTheirOwnFolders() {
    TestEnvironment env;
    // Host names are built as raw bytes, so they reach the disk without Qt converting them.
    const QByteArray root = QFile::encodeName(env.hostRoot());
    const auto removeRaw = qScopeGuard([&root] {
        std::error_code ignored; // Qt cannot remove names that are not UTF-8
        std::filesystem::remove_all(std::string(root.constData()), ignored);
    });
    const QList<QByteArray> names = {"caf\xe9", "caf\xef\xbf\xbd", "x\\y", "x"};
    QStringList expected;
    for (const QByteArray& name : names) {
        // Each folder holds a marker folder named "in-" followed by the hex of its own host name,
        // so the marker found shows which host folder was really opened.
        expected.append("in-" + name.toHex());
        // mkdir returns 0 on success, so any failure to create a name stops the test here.
        QCOMPARE(mkdir((root + '/' + name).constData(), 0755), 0);
        QCOMPARE(mkdir((root + '/' + name + '/' + expected.last().toLatin1()).constData(), 0755),
                 0);
    }
    // This gives the plain folder "x" a child "y", which is what the backslashed name must not be
    // confused with.
    env.makeFolder("\\x\\y"); // where the name holding a backslash used to lead
    Registry registry(env.registryFile());
    FolderView view(registry);
    view.list("", 1);
    const int rows = int(rowNames(view).size());
    // Each host name must give its own row at the root.
    QCOMPARE(rows, names.size());
    QStringList found;
    for (int row = 0; row < rows; ++row) {
        // The root is listed again before each open, because openEntry moves the view into the
        // row's folder.
        view.list("", 1);
        view.openEntry(row);
        found += rowNames(view).filter("in-");
    }
    found.sort();
    expected.sort();
    // After sorting both lists, every marker must be found exactly once.
    QCOMPARE(found, expected);
}

QTEST_MAIN(TestListing)
#include "test_listing.moc"
