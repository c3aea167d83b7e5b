/*
 * Tests for SearchFolder, SearchLocation and RunSearch against a real TestEnvironment tree.
 * search() runs SearchFolder from criteria.location and flattens the results to device paths.
 * byName builds name-only criteria with subfolders on and the pattern folded as the dialog folds
 * it. walkInOrder rebuilds the expected depth-first order from DeviceFs::enumerateTypes, so order
 * checks compare against the file system's own listing order rather than sorted lists. The
 * remaining tests cover what gets recorded, links, unreadable entries, path length limits,
 * location normalisation and replacing earlier results.
 */
#include "platform/devicefs.h"
#include "platform/devicepath.h"
#include "search/matchname.h"
#include "search/runsearch.h"
#include "search/searchfolder.h"
#include "testsupport/testenvironment.h"
#include "view/rootdisplayname.h"

#include <QFile>
#include <QScopeGuard>
#include <QTest>
#include <QTimeZone>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each entry becomes its folder joined with its name, so "\\Docs" and "a.txt" give
// "\\Docs\\a.txt". A root-level entry has an empty folder and comes out as "\\Docs".
QStringList pathsOf(const SearchResultList& results) {
    QStringList paths;
    for (const FoundEntry& entry : results)
        paths.append(DevicePath::join(entry.folder, entry.name));
    return paths;
}

QStringList search(const SearchCriteria& criteria) {
    SearchResultList results;
    SearchFolder(criteria, criteria.location, results);
    return pathsOf(results);
}

// The default empty location is the root.
SearchCriteria byName(const QString& pattern, const QString& location = {}) {
    SearchCriteria criteria;
    criteria.subfolders = true;
    criteria.namePattern = foldName(pattern);
    criteria.location = location;
    return criteria;
}

// The depth-first order the search promises: a folder's entries as the file
// system gives them, each folder followed by its own contents.
void walkInOrder(const QString& folder, const std::function<bool(const QString&)>& wanted,
                 QStringList& paths) {
    // The recursion happens inside the callback, right after the folder's own entry, which
    // produces pre-order. Returning true keeps the enumeration going.
    DeviceFs::enumerateTypes(folder, [&](const QString& name, DeviceFs::EntryType type) {
        const QString path = DevicePath::join(folder, name);
        if (wanted(path))
            paths.append(path);
        if (type == DeviceFs::EntryType::Folder)
            walkInOrder(path, wanted, paths);
        return true;
    });
}

} // namespace

class TestSearchFolder : public QObject {
    Q_OBJECT

private slots:
    void findsFilesAndNamedFolders_data();
    void findsFilesAndNamedFolders();
    void ordersDepthFirstAcrossBatches();
    void recordsWhatWasFound();
    void neverFollowsLinksIntoFolders();
    void skipsWhatCannotBeRead();
    void neverReadsTheKernelsOwnFiles();
    void leavesOutWhatPathsCannotName();
    void locations_data();
    void locations();
    void replacesEarlierResults();
};

// An empty pattern lists files only, and dot files count as ordinary files. "doc" finds the Docs
// folder as well as MyDocument.txt. Without subfolders only root-level entries are seen. "*.txt"
// also finds "x.txt.old".
void TestSearchFolder::findsFilesAndNamedFolders_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("subfolders");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("everything: files only")
        << "" << true << ""
        << QStringList{"\\Docs\\MyDocument.txt", "\\Docs\\x.txt.old", "\\Docs\\.hidden.txt"};
    QTest::newRow("name finds a folder too")
        << "doc" << true << "" << QStringList{"\\Docs", "\\Docs\\MyDocument.txt"};
    QTest::newRow("not into subfolders") << "doc" << false << "" << QStringList{"\\Docs"};
    QTest::newRow("below a location")
        << "*.txt" << true << "\\Docs"
        << QStringList{"\\Docs\\MyDocument.txt", "\\Docs\\x.txt.old", "\\Docs\\.hidden.txt"};
}

void TestSearchFolder::findsFilesAndNamedFolders() {
    QFETCH(QString, pattern);
    QFETCH(bool, subfolders);
    QFETCH(QString, location);
    QFETCH(QStringList, found);
    TestEnvironment env;
    for (const char* file : {"\\Docs\\MyDocument.txt", "\\Docs\\x.txt.old", "\\Docs\\.hidden.txt"})
        env.makeFile(file);
    SearchCriteria criteria = byName(pattern, location);
    criteria.subfolders = subfolders;
    QStringList paths = search(criteria);
    paths.sort();
    found.sort();
    QCOMPARE(paths, found);
}

// This builds 6 × 6 folders of 150 files, 5400 in all. Files with made % 3 == 0 hold "Needle",
// which gives 1800, plus one top.txt in each t folder. That makes 1806 = 6*6*50+6. Only the
// capitalised "Needle" files need case folding to match "needle".
void TestSearchFolder::ordersDepthFirstAcrossBatches() {
    // More files than one batch of text tests, spread over nested folders;
    // every third one holds the text.
    TestEnvironment env;
    int made = 0;
    for (int a = 0; a < 6; ++a) {
        for (int b = 0; b < 6; ++b) {
            const QString folder = QStringLiteral("\\t%1\\u%2").arg(a).arg(b);
            for (int f = 0; f < 150; ++f, ++made) {
                const QByteArray content = made % 3 == 0 ? "one Needle here" : "nothing";
                env.makeFile(QStringLiteral("%1\\f%2.txt").arg(folder).arg(f), content);
            }
        }
        env.makeFile(QStringLiteral("\\t%1\\top.txt").arg(a), "needle");
    }
    SearchCriteria criteria = byName(QString());
    criteria.text = QStringLiteral("needle");
    const QStringList found = search(criteria);

    QStringList expected;
    walkInOrder(
        QString(),
        [](const QString& path) {
            // The expected set is read straight from the host files and lower-cased. This mirrors
            // the folded match without going through the search code.
            QFile file(DevicePath::toHost(path).value());
            return file.open(QIODevice::ReadOnly) && file.readAll().toLower().contains("needle");
        },
        expected);
    QCOMPARE(found.size(), 6 * 6 * 50 + 6);
    QCOMPARE(found, expected);

    // Folders come before their contents.
    QStringList named;
    walkInOrder(
        QString(),
        [](const QString& path) {
            // The name "1" hits folders such as t1 and u1 as well as files such as f1 and f10.
            // This checks that each folder is listed before what it contains.
            return MatchName(DevicePath::lastComponent(path), QStringLiteral("1"));
        },
        named);
    QCOMPARE(search(byName("1")), named);
}

// The file gets a known size, and its modification time is set to a fixed UTC instant. It is
// opened in append mode, so setting the time leaves the 3000 bytes unchanged.
void TestSearchFolder::recordsWhatWasFound() {
    TestEnvironment env;
    env.makeFile("\\Docs\\a.txt", QByteArray(3000, 'a'));
    const QDateTime written(QDate(2005, 3, 14), QTime(9, 30), QTimeZone::utc());
    QFile touched(env.host("\\Docs\\a.txt"));
    QVERIFY(touched.open(QIODevice::Append));
    QVERIFY(touched.setFileTime(written, QFileDevice::FileModificationTime));
    touched.close();
    SearchResultList results;
    SearchFolder(byName("a"), QString(), results);
    QCOMPARE(results.size(), std::size_t(1));
    const FoundEntry& file = results.front();
    QCOMPARE(file.folder, QString("\\Docs"));
    QCOMPARE(file.name, QString("a.txt"));
    QCOMPARE(file.size, 3000u);
    QCOMPARE(file.time, FileTimes::fromDateTime(written));
    QVERIFY(!(file.attributes & FILE_ATTRIBUTE_DIRECTORY));

    results.clear();
    // A folder at the root is recorded with an empty folder field, size 0, the attributes findData
    // reports, and its creation time.
    SearchFolder(byName("docs"), QString(), results);
    QCOMPARE(results.size(), std::size_t(1));
    FindData folder;
    QVERIFY(DeviceFs::findData("\\Docs", folder));
    QCOMPARE(results.front().folder, QString());
    QCOMPARE(results.front().attributes, folder.attributes);
    QCOMPARE(results.front().time, folder.creationTime);
    QCOMPARE(results.front().size, 0u);
}

// loop-key points back at \A, so entering it would never end. out-key leads outside the
// environment, to a file that also contains "key". file-link points at target.txt.
void TestSearchFolder::neverFollowsLinksIntoFolders() {
    TestEnvironment env;
    QTemporaryDir outside;
    QFile out(outside.path() + "/secret.txt");
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("key inside");
    out.close();
    env.makeFile("\\A\\B\\key.txt", "key");
    env.makeFile("\\A\\target.txt", "the key is here");
    QVERIFY(QFile::link(env.host("\\A"), env.host("\\A\\B\\loop-key")));
    QVERIFY(QFile::link(outside.path(), env.host("\\A\\out-key")));
    QVERIFY(QFile::link(env.host("\\A\\target.txt"), env.host("\\A\\file-link")));

    QStringList byNames = search(byName("key"));
    byNames.sort();
    // The links to folders are found as folders by their names, never entered.
    QCOMPARE(byNames, (QStringList{"\\A\\B\\key.txt", "\\A\\B\\loop-key", "\\A\\out-key"}));

    // By text, secret.txt never appears because out-key is not entered. key.txt appears once
    // because the loop is not followed. The folder links drop out because a folder only matches on
    // a name alone.
    SearchCriteria criteria = byName(QString());
    criteria.text = QStringLiteral("key");
    QStringList byText = search(criteria);
    byText.sort();
    // A link to a file is tested as that file.
    QCOMPARE(byText, (QStringList{"\\A\\B\\key.txt", "\\A\\file-link", "\\A\\target.txt"}));
}

// The FIFO has no writer, so reading it could block; both it and the link to it must be skipped.
// closed.txt loses every permission.
void TestSearchFolder::skipsWhatCannotBeRead() {
    TestEnvironment env;
    env.makeFile("\\A\\open.txt", "text");
    env.makeFile("\\A\\closed.txt", "text");
    QVERIFY(::mkfifo(env.host("\\A\\pipe.txt").toLocal8Bit().constData(), 0600) == 0);
    QFile(env.host("\\A\\closed.txt")).setPermissions({});
    QVERIFY(QFile::link(env.host("\\A\\pipe.txt"), env.host("\\A\\pipe-link.txt")));
    SearchCriteria criteria = byName(QString());
    criteria.text = QStringLiteral("text");
    // Nothing waits on the pipe; a file nobody may read is not found (where
    // the tests run with the right to read everything, it is).
    const QStringList found = search(criteria);
    QVERIFY(found.contains("\\A\\open.txt"));
    QVERIFY(!found.contains("\\A\\pipe.txt"));
    QVERIFY(!found.contains("\\A\\pipe-link.txt"));
    QCOMPARE(found.contains("\\A\\closed.txt"), ::geteuid() == 0);
}

// TOLVANE_ROOT is pointed at the real "/" so that \proc\self maps to /proc/self. The scope guard
// restores the old value and resets the cached host root, even when a QCOMPARE returns early.
void TestSearchFolder::neverReadsTheKernelsOwnFiles() {
    // /proc/self/pagemap tells size 0 and reads on for hundreds of gigabytes.
    if (!QFile::exists("/proc/self/pagemap"))
        QSKIP("no /proc here");
    const QByteArray root = qgetenv("TOLVANE_ROOT");
    const auto restore = qScopeGuard([&root] {
        qputenv("TOLVANE_ROOT", root);
        DevicePath::resetHostRoot();
    });
    qputenv("TOLVANE_ROOT", "/");
    DevicePath::resetHostRoot();
    std::uint64_t size = 0;
    // openRegularFile must refuse both kernel files, returning -1 with either value of its second
    // argument.
    QCOMPARE(DeviceFs::FolderLook("\\proc\\self").openRegularFile("pagemap", true, size), -1);
    QCOMPARE(DeviceFs::FolderLook("\\proc\\self").openRegularFile("status", false, size), -1);
}

// The folder name is 201 characters. fits is long enough for folder + "\\" + fits to be exactly
// maxLength. The longer name, one "g" more, is created through the host path, because a device
// path cannot name it. "fff" matches both names, but only the one that fits comes back.
void TestSearchFolder::leavesOutWhatPathsCannotName() {
    // A path of exactly the longest length is found; one character more is not.
    TestEnvironment env;
    const QString folder = "\\" + QString(200, 'd');
    const QString fits = QString(DevicePath::maxLength - folder.size() - 1, 'f');
    env.makeFile(DevicePath::join(folder, fits));
    QVERIFY(::close(::open((env.host(folder) + "/" + fits + "g").toLocal8Bit().constData(),
                           O_CREAT | O_WRONLY, 0600)) == 0);
    QCOMPARE(search(byName("fff")), QStringList{DevicePath::join(folder, fits)});
}

// An empty entry, a lone backslash, the root's display name, a missing folder and a file all give
// the root, "". An existing folder is normalised: slashes become backslashes, the trailing
// separator goes, and a leading backslash is added.
void TestSearchFolder::locations_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("location");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("backslash") << "\\"
                               << "";
    QTest::newRow("root's name") << RootDisplayName() << "";
    QTest::newRow("missing folder") << "\\Gone"
                                    << "";
    QTest::newRow("a file") << "\\Docs\\a.txt"
                            << "";
    QTest::newRow("folder") << "\\Docs"
                            << "\\Docs";
    QTest::newRow("typed with slashes") << "/Docs/"
                                        << "\\Docs";
    QTest::newRow("without the first backslash") << "Docs"
                                                 << "\\Docs";
}

void TestSearchFolder::locations() {
    QFETCH(QString, typed);
    QFETCH(QString, location);
    TestEnvironment env;
    env.makeFile("\\Docs\\a.txt");
    QCOMPARE(SearchLocation(typed), location);
}

// RunSearch returns 1 whether or not anything is found. It clears the list first, so "\\Old" is
// gone even after a search with no hits.
void TestSearchFolder::replacesEarlierResults() {
    TestEnvironment env;
    env.makeFile("\\Docs\\a.txt");
    SearchResultList results{FoundEntry{"\\Old", "old.txt"}};
    QCOMPARE(RunSearch(byName("zzz"), results), 1);
    QVERIFY(results.empty());
    QCOMPARE(RunSearch(byName("a.txt"), results), 1);
    QCOMPARE(pathsOf(results), QStringList{"\\Docs\\a.txt"});
}

QTEST_GUILESS_MAIN(TestSearchFolder)
#include "test_searchfolder.moc"
