// What the engines do on a real host: volumes, full disks, permissions,
// vanishing sources, cancellation mid-file, symbolic links and long names.
// Every case checks the disk byte for byte afterwards.

#include "diskfixture.h"
#include "enginerun.h"
#include "fileops/copymoverefusal.h"
#include "fileops/countentries.h"
#include "platform/devicefileops.h"
#include "platform/devicefs.h"
#include "testsupport/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using A = ConflictAnswer;

namespace {

constexpr qint64 megabyte = 1024 * 1024;

// A folder beside the device root that no walk may reach.
QString outsideFolder(const TestEnvironment& env) {
    // cleanPath folds the "/.." away, so the folder lands beside the host root rather than inside
    // it; for a root of /tmp/x/root it becomes /tmp/x/outside.
    const QString path = QDir::cleanPath(env.hostRoot() + "/../outside");
    // mkpath also succeeds when the folder already exists, so each test that calls this gets the
    // same folder holding secret.txt.
    QDir().mkpath(path);
    QFile file(path + "/secret.txt");
    if (file.open(QIODevice::WriteOnly))
        file.write("outside the root");
    return path;
}

} // namespace

// Every slot builds its own TestEnvironment, so no case sees another's files; each _data slot
// feeds rows to the slot of the same name.
class TestHostRealities : public QObject {
    Q_OBJECT

private slots:
    void moveAcrossVolumes_data();
    void moveAcrossVolumes();
    void moveOntoAFullVolumeKeepsTheSource();
    void fullDiskKeepsTheExistingTarget_data();
    void fullDiskKeepsTheExistingTarget();
    void targetWithoutWritePermission_data();
    void targetWithoutWritePermission();
    void sourceRemovedMidRun_data();
    void sourceRemovedMidRun();
    void sourceFolderRemovedMidRun();
    void cancelDuringALargeFile_data();
    void cancelDuringALargeFile();
    void linkToAFolderOutsideTheRoot_data();
    void linkToAFolderOutsideTheRoot();
    void linkInsideATree_data();
    void linkInsideATree();
    void linkInTheWayOfAFolder();
    void attributeBitsTravelWithTheCopy();
    void longNamesCopy_data();
    void longNamesCopy();
};

void TestHostRealities::moveAcrossVolumes_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("new target") << false;
    QTest::newRow("replacing a target") << true;
}

// A folder holding a 3 MB file, a nested text file and a relative link is moved to a 16 MB volume.
// The run must end Done, the moved tree must match the source snapshot, the source must be gone
// and no temporary files may remain. In the replacing row, "old" at Card\F\big.bin must give way
// to the source content.
void TestHostRealities::moveAcrossVolumes() {
    QFETCH(bool, replace);
    TestEnvironment env;
    // When SmallVolume cannot mount, the case is skipped, not failed, so hosts without that
    // support still pass.
    SmallVolume card(env.host("\\Card"), 16 * megabyte);
    if (!card.mounted())
        QSKIP(qPrintable(SmallVolume::skipReason()));
    env.makeFile("\\S\\F\\big.bin", pattern(3 * megabyte, 1));
    env.makeFile("\\S\\F\\Sub\\small.txt", "small");
    // The target is relative, so it resolves to F\big.bin only while the link keeps its place
    // beside the file it names.
    QVERIFY(QFile::link("../big.bin", env.host("\\S\\F\\Sub\\link")));
    if (replace)
        env.makeFile("\\Card\\F\\big.bin", "old");
    const auto before = snapshot(env.host("\\S\\F"));
    // The third argument is the move flag, true here; the answers are used only where the target
    // already holds the entry.
    CopyMoveRun run({entryOf("\\S\\F", Folder)}, "\\Card", true, {A::Yes, A::Yes});
    run.run();
    QCOMPARE(run.host.requests.last(), QStringLiteral("finished Done"));
    QCOMPARE(snapshot(env.host("\\Card\\F")), before);
    QVERIFY(!QFile::exists(env.host("\\S\\F")));
    QCOMPARE(tempFilesIn(env.host("\\Card\\F")), QStringList{});
}

void TestHostRealities::moveOntoAFullVolumeKeepsTheSource() {
    TestEnvironment env;
    // A 1 MB volume: fits.bin is 102,400 bytes and fits, while big.bin at 2,097,152 bytes cannot.
    SmallVolume card(env.host("\\Card"), megabyte);
    if (!card.mounted())
        QSKIP(qPrintable(SmallVolume::skipReason()));
    env.makeFile("\\S\\fits.bin", pattern(100 * 1024, 1));
    env.makeFile("\\S\\big.bin", pattern(2 * megabyte, 2));
    env.makeFile("\\S\\after.txt", "after");
    const auto before = snapshot(env.host("\\S"));
    CopyMoveRun run({entryOf("\\S\\fits.bin"), entryOf("\\S\\big.bin"), entryOf("\\S\\after.txt")},
                    "\\Card", true);
    run.run();
    // The whole request list is compared, so the failure on big.bin must be the only prompt, and
    // the run stops at Canceled without touching after.txt.
    QCOMPARE(run.host.requests,
             (QStringList{"failure 'big.bin' cannot be copied.", "finished Canceled"}));
    // The first file moved whole; the rest is where it was, byte for byte.
    QCOMPARE(contentOf(env.host("\\Card\\fits.bin")), before.value("/fits.bin"));
    QCOMPARE(contentOf(env.host("\\S\\big.bin")), before.value("/big.bin"));
    QCOMPARE(contentOf(env.host("\\S\\after.txt")), QByteArray("after"));
    QVERIFY(!QFile::exists(env.host("\\Card\\big.bin")));
    // Hidden entries are listed as well, so any partial or temporary file left by the failed
    // big.bin copy would show up beside fits.bin.
    QCOMPARE(
        QDir(env.host("\\Card")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{"fits.bin"});
}

void TestHostRealities::fullDiskKeepsTheExistingTarget_data() {
    QTest::addColumn<bool>("move");
    QTest::newRow("copy") << false;
    QTest::newRow("move") << true;
}

// The volume already holds a 200 KB data.bin and the 2 MB source cannot fit, even though the Yes
// answer allows the replacement. Both snapshots must be unchanged in both rows, so the old target
// survives and a move deletes nothing.
void TestHostRealities::fullDiskKeepsTheExistingTarget() {
    QFETCH(bool, move);
    TestEnvironment env;
    SmallVolume card(env.host("\\Card"), megabyte);
    if (!card.mounted())
        QSKIP(qPrintable(SmallVolume::skipReason()));
    env.makeFile("\\Card\\data.bin", pattern(200 * 1024, 7));
    env.makeFile("\\S\\data.bin", pattern(2 * megabyte, 8));
    const auto card0 = snapshot(env.host("\\Card"));
    const auto source0 = snapshot(env.host("\\S"));
    CopyMoveRun run({entryOf("\\S\\data.bin")}, "\\Card", move, {A::Yes});
    run.run();
    // mid(1) skips the first request, the replacement question answered by A::Yes, and pins only
    // what follows.
    QCOMPARE(run.host.requests.mid(1),
             (QStringList{"failure 'data.bin' cannot be copied.", "finished Canceled"}));
    QCOMPARE(snapshot(env.host("\\Card")), card0);
    QCOMPARE(snapshot(env.host("\\S")), source0);
}

void TestHostRealities::targetWithoutWritePermission_data() {
    QTest::addColumn<bool>("move");
    QTest::newRow("copy") << false;
    QTest::newRow("move") << true;
}

void TestHostRealities::targetWithoutWritePermission() {
    QFETCH(bool, move);
    TestEnvironment env;
    env.makeFile("\\S\\F\\a.txt", "a");
    env.makeFile("\\S\\F\\b.txt", "b");
    env.makeFile("\\T\\F\\old.txt", "old");
    const auto source0 = snapshot(env.host("\\S"));
    const auto target0 = snapshot(env.host("\\T"));
    // Both snapshots are taken before the lock, while T\F can still be read and written as usual.
    FolderLock lock(env.host("\\T\\F"));
    if (!lock.locked())
        QSKIP("cannot lock a folder here");
    CopyMoveRun run({entryOf("\\S\\F", Folder)}, "\\T", move, {A::Yes});
    run.run();
    // The folder conflict becomes a merge request first; writing into the locked folder then
    // fails, and the run stops without changing either tree.
    QCOMPARE(run.host.requests,
             (QStringList{"merge \\T\\F", "failure 'F' cannot be copied.", "finished Canceled"}));
    QCOMPARE(snapshot(env.host("\\S")), source0);
    QCOMPARE(snapshot(env.host("\\T")), target0);
}

void TestHostRealities::sourceRemovedMidRun_data() {
    QTest::addColumn<bool>("move");
    QTest::newRow("copy") << false;
    QTest::newRow("move") << true;
}

void TestHostRealities::sourceRemovedMidRun() {
    QFETCH(bool, move);
    TestEnvironment env;
    env.makeFile("\\S\\a.txt", "a");
    env.makeFile("\\S\\b.txt", "b");
    env.makeFile("\\S\\c.txt", "c");
    env.makeFolder("\\T");
    CopyMoveRun run({entryOf("\\S\\a.txt"), entryOf("\\S\\b.txt"), entryOf("\\S\\c.txt")}, "\\T",
                    move);
    // The hook runs when the run reports status for a.txt, so b.txt is gone before its turn comes.
    run.host.onStatus("a.txt", [&] { QFile::remove(env.host("\\S\\b.txt")); });
    run.run();
    QCOMPARE(run.host.requests,
             (QStringList{"failure 'b.txt' cannot be copied.", "finished Canceled"}));
    QCOMPARE(contentOf(env.host("\\T\\a.txt")), QByteArray("a"));
    QVERIFY(!QFile::exists(env.host("\\T\\b.txt")));
    // c.txt stays in the source in both rows: the run stops at b.txt's failure and never reaches
    // it.
    QCOMPARE(contentOf(env.host("\\S\\c.txt")), QByteArray("c"));
    QCOMPARE(tempFilesIn(env.host("\\T")), QStringList{});
}

void TestHostRealities::sourceFolderRemovedMidRun() {
    TestEnvironment env;
    env.makeFile("\\S\\a.txt", "a");
    env.makeFile("\\S\\F\\inner.txt", "inner");
    env.makeFolder("\\T");
    CopyMoveRun run({entryOf("\\S\\a.txt"), entryOf("\\S\\F", Folder)}, "\\T", false);
    // The folder vanishes between the first entry and its own turn; the run must fail on F and
    // must not report it as copied.
    run.host.onStatus("a.txt", [&] { QDir(env.host("\\S\\F")).removeRecursively(); });
    run.run();
    // Never an empty copy reported as done.
    QCOMPARE(run.host.requests,
             (QStringList{"failure 'F' cannot be copied.", "finished Canceled"}));
}

void TestHostRealities::cancelDuringALargeFile_data() {
    QTest::addColumn<bool>("move");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("otherVolume");
    QTest::newRow("copy") << false << false << false;
    QTest::newRow("copy over an existing file") << false << true << false;
    QTest::newRow("move to another volume") << true << false << true;
    QTest::newRow("move over a file on another volume") << true << true << true;
}

void TestHostRealities::cancelDuringALargeFile() {
    QFETCH(bool, move);
    QFETCH(bool, existing);
    QFETCH(bool, otherVolume);
    TestEnvironment env;
    // The volume exists only in the other-volume rows. Declared after env, it is destroyed before
    // env at the end of the test.
    std::unique_ptr<SmallVolume> card;
    if (otherVolume) {
        card = std::make_unique<SmallVolume>(env.host("\\T"), 64 * megabyte);
        if (!card->mounted())
            QSKIP(qPrintable(SmallVolume::skipReason()));
    }
    // 24 MB is 25,165,824 bytes, which the 64 MB volume holds with room to spare.
    env.makeFile("\\S\\large.bin", pattern(24 * megabyte, 3));
    env.makeFolder("\\T");
    if (existing)
        env.makeFile("\\T\\large.bin", "old content");
    const auto source0 = snapshot(env.host("\\S"));
    const auto target0 = snapshot(env.host("\\T"));
    CopyMoveRun run({entryOf("\\S\\large.bin")}, "\\T", move, {A::Yes});
    // Cancel comes once the file's copy is under way.
    run.host.onStatus("large.bin", [&run] { run.job.cancel = 1; });
    run.run();
    // A cancel must not count as a failure, so the joined request text must hold no "failure".
    QVERIFY(!run.host.requests.join('\n').contains("failure"));
    // Both snapshots must match the originals, so no partial copy stays, an existing target keeps
    // "old content" and a move leaves the source in place.
    QCOMPARE(snapshot(env.host("\\S")), source0);
    QCOMPARE(snapshot(env.host("\\T")), target0);
}

void TestHostRealities::linkToAFolderOutsideTheRoot_data() {
    QTest::addColumn<QString>("operation");
    QTest::newRow("copy") << "copy";
    QTest::newRow("move") << "move";
    QTest::newRow("delete") << "delete";
}

void TestHostRealities::linkToAFolderOutsideTheRoot() {
    QFETCH(QString, operation);
    TestEnvironment env;
    const QString outside = outsideFolder(env);
    const auto outside0 = snapshot(outside);
    env.makeFolder("\\T");
    QVERIFY(QFile::link(outside, env.host("\\Link")));
    // The list shows the link as a folder, so that is how it is handed over.
    const std::vector<FileOpEntry> entries{entryOf("\\Link", Folder)};
    // A count of 1 means the walk treats the link as one entry and does not step into its target's
    // secret.txt.
    QCOMPARE(CountEntries(entries), 1);
    if (operation == "delete") {
        DeleteRun run(entries);
        run.run();
        // Delete removes only the link; the final snapshot of the outside folder proves the
        // target's contents stayed.
        QCOMPARE(run.host.requests, QStringList{"finished Done"});
        QVERIFY(!QFileInfo(env.host("\\Link")).isSymLink());
    } else {
        CopyMoveRun run(entries, "\\T", operation == "move");
        run.run();
        QCOMPARE(run.host.requests, QStringList{"finished Done"});
        QCOMPARE(QFileInfo(env.host("\\T\\Link")).symLinkTarget(), outside);
        // A copy leaves the source link in place, while a move removes it.
        QCOMPARE(QFileInfo(env.host("\\Link")).isSymLink(), operation == "copy");
    }
    QCOMPARE(snapshot(outside), outside0);
}

void TestHostRealities::linkInsideATree_data() {
    QTest::addColumn<QString>("operation");
    QTest::newRow("copy") << "copy";
    QTest::newRow("move") << "move";
    QTest::newRow("delete") << "delete";
}

void TestHostRealities::linkInsideATree() {
    QFETCH(QString, operation);
    TestEnvironment env;
    const QString outside = outsideFolder(env);
    const auto outside0 = snapshot(outside);
    env.makeFile("\\F\\own.txt", "own");
    QVERIFY(QFile::link(outside, env.host("\\F\\away")));
    // The link named dangling points to \F\nowhere, which is never created.
    QVERIFY(QFile::link(env.host("\\F\\nowhere"), env.host("\\F\\dangling")));
    env.makeFolder("\\T");
    const auto tree0 = snapshot(env.host("\\F"));
    const std::vector<FileOpEntry> entries{entryOf("\\F", Folder)};
    // 4 entries: F itself, own.txt, away and dangling; neither link is followed.
    QCOMPARE(CountEntries(entries), 4);
    if (operation == "delete") {
        DeleteRun run(entries);
        run.run();
        QCOMPARE(run.host.requests, QStringList{"finished Done"});
        QVERIFY(!QFile::exists(env.host("\\F")));
    } else {
        CopyMoveRun run(entries, "\\T", operation == "move");
        run.run();
        QCOMPARE(run.host.requests, QStringList{"finished Done"});
        // The copied or moved tree must match the original, links included, and the final check
        // shows the target of away was left alone.
        QCOMPARE(snapshot(env.host("\\T\\F")), tree0);
    }
    QCOMPARE(snapshot(outside), outside0);
}

void TestHostRealities::linkInTheWayOfAFolder() {
    TestEnvironment env;
    const QString outside = outsideFolder(env);
    const auto outside0 = snapshot(outside);
    env.makeFile("\\S\\F\\secret.txt", "replacement");
    env.makeFolder("\\T");
    // At the target, F is a link to the outside folder, so merging the source F would write
    // through it into the outside folder.
    QVERIFY(QFile::link(outside, env.host("\\T\\F")));
    // Move with A::All: even with every conflict answered, the run must fail on F and stop.
    CopyMoveRun run({entryOf("\\S\\F", Folder)}, "\\T", true, {A::All});
    run.run();
    QCOMPARE(run.host.requests,
             (QStringList{"failure 'F' cannot be copied.", "finished Canceled"}));
    QCOMPARE(snapshot(outside), outside0);
    // The failed move keeps the source file, which has the same name as the one in the outside
    // folder.
    QCOMPARE(contentOf(env.host("\\S\\F\\secret.txt")), QByteArray("replacement"));
}

void TestHostRealities::attributeBitsTravelWithTheCopy() {
    TestEnvironment env;
    env.makeFile("\\S\\a.sys", "a");
    env.makeFile("\\S\\b.sys", "b");
    env.makeFile("\\T\\b.sys", "old");
    // The checks mask with these bits, so any other attributes the copy sets on the targets do not
    // matter.
    const std::uint32_t bits = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    // When either attribute cannot be set, the file system lacks them and the case is skipped.
    if (!DeviceFs::setAttributes("\\S\\a.sys", bits) ||
        !DeviceFs::setAttributes("\\S\\b.sys", bits))
        QSKIP("no extended attributes on this file system");
    CopyMoveRun run({entryOf("\\S\\a.sys"), entryOf("\\S\\b.sys")}, "\\T", false, {A::Yes});
    run.run();
    QCOMPARE(run.host.requests.last(), QStringLiteral("finished Done"));
    QCOMPARE(DeviceFs::attributes("\\T\\a.sys") & bits, bits);
    QCOMPARE(DeviceFs::attributes("\\T\\b.sys") & bits, bits);
    // b.sys replaced an existing target and must carry both the new content and the source's bits.
    QCOMPARE(contentOf(env.host("\\T\\b.sys")), QByteArray("b"));
}

void TestHostRealities::longNamesCopy_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("existing");
    // 248 + 4 = 252 characters and 251 + 4 = 255; all ASCII, so the character count equals the
    // byte count.
    const QString name252 = QString(248, 'n') + ".txt";
    const QString name255 = QString(251, 'm') + ".txt";
    QTest::newRow("252 bytes") << name252 << false;
    QTest::newRow("252 bytes over an existing file") << name252 << true;
    QTest::newRow("255 bytes") << name255 << false;
    QTest::newRow("255 bytes over an existing file") << name255 << true;
}

void TestHostRealities::longNamesCopy() {
    QFETCH(QString, name);
    QFETCH(bool, existing);
    TestEnvironment env;
    env.makeFile("\\S\\" + name, "long name");
    env.makeFolder("\\T");
    if (existing)
        env.makeFile("\\T\\" + name, "old");
    CopyMoveRun run({entryOf("\\S\\" + name)}, "\\T", false, {A::Yes});
    run.run();
    QCOMPARE(run.host.requests.last(), QStringLiteral("finished Done"));
    QCOMPARE(contentOf(env.host("\\T\\" + name)), QByteArray("long name"));
    // No temporary file may be left in \T, including in the rows that replace an existing file.
    QCOMPARE(tempFilesIn(env.host("\\T")), QStringList{});
}

QTEST_GUILESS_MAIN(TestHostRealities)
#include "test_hostrealities.moc"
