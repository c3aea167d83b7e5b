/*
 * Runs the copy and move engine directly through CopyMoveRun and a ScriptedHost, on device trees
 * built by TestEnvironment. Each run test sets the entries, the target, the move flag and the
 * scripted answers. It then compares the host's logged requests, file contents and attributes, and
 * the job's done and total counters. Some tests call engine helpers on their own: CopyDestination
 * for copy names, CopyMoveRefusal for refused runs, and CountEntries for the total.
 */
#include "diskfixture.h"
#include "enginerun.h"
#include "fileops/copymoverefusal.h"
#include "fileops/copyname.h"
#include "fileops/countentries.h"
#include "platform/devicefs.h"
#include "testsupport/testenvironment.h"

#include <QFile>
#include <QTest>

#include <sys/stat.h>

using A = ConflictAnswer;

class TestCopyMove : public QObject {
    Q_OBJECT

private slots:
    void copyIntoOwnFolderGetsAName_data();
    void copyIntoOwnFolderGetsAName();
    void namingEndsAt511();
    void folderCopiedIntoItsParent();
    void refusals_data();
    void refusals();
    void threeConflicts_data();
    void threeConflicts();
    void cancelAnswerFinishesTheTopLevelEntry();
    void existingFolder_data();
    void existingFolder();
    void readOnlySystemTargetReplacedAfterYes();
    void moveRemovesEmptiedFoldersBottomUp();
    void partlySkippedMoveLeavesItsSource();
    void failureOnThirdOfFive_data();
    void failureOnThirdOfFive();
    void cancelIsSeenBeforeEachEntry();
    void cancelInsideAMovedFolderKeepsItsSource();
    void emptyRunIsDone();
    void countsFilesAndFolders();
    void routeNamesTheFolders();
};

// A trailing backslash marks an existing name as a folder. The expected name is the lowest free
// one. For example, with "copy of" and "(3)" present, the result is "(2)".
void TestCopyMove::copyIntoOwnFolderGetsAName_data() {
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first copy") << QStringList{} << "copy of a.txt";
    QTest::newRow("second copy") << QStringList{"copy of a.txt"} << "copy (2) of a.txt";
    QTest::newRow("next number") << QStringList{"copy of a.txt", "copy (2) of a.txt",
                                                "copy (3) of a.txt"}
                                 << "copy (4) of a.txt";
    QTest::newRow("gap filled first")
        << QStringList{"copy of a.txt", "copy (3) of a.txt"} << "copy (2) of a.txt";
    QTest::newRow("a folder takes the name too")
        << QStringList{"copy of a.txt\\"} << "copy (2) of a.txt";
}

void TestCopyMove::copyIntoOwnFolderGetsAName() {
    QFETCH(QStringList, existing);
    QFETCH(QString, expected);
    TestEnvironment env;
    env.makeFile("\\A\\a.txt", "original");
    for (const QString& name : existing) {
        if (name.endsWith('\\'))
            env.makeFolder("\\A\\" + name.chopped(1));
        else
            env.makeFile("\\A\\" + name, "older copy");
    }
    // A copy into its own folder asks nothing, because the chosen name is free. Only "finished
    // Done" is logged, and earlier copies keep their content.
    CopyMoveRun run({entryOf("\\A\\a.txt")}, "\\A", false);
    run.run();
    QCOMPARE(run.host.requests, QStringList{"finished Done"});
    QCOMPARE(contentOf(env.host("\\A\\" + expected)), QByteArray("original"));
    for (const QString& name : existing) {
        if (!name.endsWith('\\'))
            QCOMPARE(contentOf(env.host("\\A\\" + name)), QByteArray("older copy"));
    }
}

void TestCopyMove::namingEndsAt511() {
    TestEnvironment env;
    env.makeFile("\\A\\a.txt", "original");
    env.makeFile("\\A\\copy of a.txt", "older copy");
    // With "copy of" and "(2)" through "(511)" all present, CopyDestination stops at 511 instead
    // of going on to 512. The copy therefore collides with that file.
    for (int number = 2; number <= 511; ++number)
        env.makeFile(QStringLiteral("\\A\\copy (%1) of a.txt").arg(number), "older copy");
    QCOMPARE(CopyDestination("\\A", "a.txt"), QStringLiteral("\\A\\copy (511) of a.txt"));

    // The last name is in the way like any existing file.
    CopyMoveRun run({entryOf("\\A\\a.txt")}, "\\A", false, {A::No});
    run.run();
    QCOMPARE(run.host.requests,
             (QStringList{"replace \\A\\copy (511) of a.txt \\A\\a.txt", "finished Done"}));
    QCOMPARE(contentOf(env.host("\\A\\copy (511) of a.txt")), QByteArray("older copy"));
    QVERIFY(!QFile::exists(env.host("\\A\\copy (512) of a.txt")));
}

// Copying F into its parent creates "copy of F" with the same tree. The total of 5 counts F,
// one.txt, Sub, two.txt and Empty, so the folder itself counts too.
void TestCopyMove::folderCopiedIntoItsParent() {
    TestEnvironment env;
    env.makeFile("\\A\\F\\one.txt", "1");
    env.makeFile("\\A\\F\\Sub\\two.txt", "2");
    env.makeFolder("\\A\\F\\Empty");
    const auto before = snapshot(env.host("\\A\\F"));
    CopyMoveRun run({entryOf("\\A\\F", Folder)}, "\\A", false);
    run.run();
    QCOMPARE(run.host.requests, QStringList{"finished Done"});
    QCOMPARE(snapshot(env.host("\\A\\copy of F")), before);
    QCOMPARE(snapshot(env.host("\\A\\F")), before);
    QCOMPARE(run.job.total, 5);
    QCOMPARE(run.job.done, 5);
}

// An empty message means the run is not refused. Rows cover these cases: a move into the entry's
// own folder, checked before the system folder with the root as target; the system folder matched
// in any letter case, while a folder inside it is allowed; a target inside the entry in any case;
// a sibling whose name only starts the same; and a link that leads inside the entry.
void TestCopyMove::refusals_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("move");
    QTest::addColumn<QString>("message");
    const QString windows = windowsFolderMessage();
    QTest::newRow("move into its own folder")
        << "\\A\\x.txt" << int(File) << "\\A" << true << "Illegal move operation.";
    QTest::newRow("same folder checked before the system folder")
        << "\\Windows" << int(Folder) << "" << true << "Illegal move operation.";
    QTest::newRow("copy into its own folder is a copy")
        << "\\A\\x.txt" << int(File) << "\\A" << false << "";
    QTest::newRow("copy the system folder")
        << "\\Windows" << int(Folder) << "\\B" << false << windows;
    QTest::newRow("move the system folder in another case")
        << "\\wINDOWS" << int(Folder) << "\\B" << true << windows;
    QTest::newRow("a folder inside the system folder")
        << "\\Windows\\Fonts" << int(Folder) << "\\B" << false << "";
    QTest::newRow("copy into itself")
        << "\\Data" << int(Folder) << "\\Data" << false << "Illegal copy operation.";
    QTest::newRow("move below itself, other case")
        << "\\Data" << int(Folder) << "\\data\\SUB" << true << "Illegal move operation.";
    QTest::newRow("a sibling with a longer name")
        << "\\Data" << int(Folder) << "\\Data2" << true << "";
    QTest::newRow("into itself through a link")
        << "\\Data" << int(Folder) << "\\ToSub" << false << "Illegal copy operation.";
}

void TestCopyMove::refusals() {
    QFETCH(QString, entry);
    QFETCH(int, kind);
    QFETCH(QString, target);
    QFETCH(bool, move);
    QFETCH(QString, message);
    TestEnvironment env;
    env.makeFile("\\A\\x.txt");
    env.makeFolder("\\Windows\\Fonts");
    env.makeFolder("\\Data\\Sub");
    env.makeFolder("\\Data2");
    env.makeFolder("\\B");
    // ToSub is a link to Data\Sub, so a copy of Data into ToSub lands inside Data itself.
    QVERIFY(QFile::link(env.host("\\Data\\Sub"), env.host("\\ToSub")));
    CopyMoveRun run({entryOf(entry, ItemKind(kind))}, target, move);
    // Only the refusal check is run; the worker never starts.
    QCOMPARE(CopyMoveRefusal(run.job).value_or(QString()), message);
}

// Four files are copied into T, and the first three already exist there. Each answer affects only
// its own file, except All and Cancel. All replaces every remaining file after one question.
// Cancel keeps the old files, skips f4 and ends as Canceled.
void TestCopyMove::threeConflicts_data() {
    QTest::addColumn<QList<A>>("answers");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("replaced"); // per file 1..3: 'n' new, 'o' old
    QTest::addColumn<bool>("fourthCopied");
    QTest::addColumn<QString>("status");
    QTest::newRow("No, Yes, then asked again")
        << QList<A>{A::No, A::Yes, A::No} << 3 << "ono" << true << "Done";
    QTest::newRow("Yes each time")
        << QList<A>{A::Yes, A::Yes, A::Yes} << 3 << "nnn" << true << "Done";
    QTest::newRow("All at the first") << QList<A>{A::All} << 1 << "nnn" << true << "Done";
    QTest::newRow("Cancel at the first")
        << QList<A>{A::Cancel} << 1 << "ooo" << false << "Canceled";
    QTest::newRow("No, then Cancel")
        << QList<A>{A::No, A::Cancel} << 2 << "ooo" << false << "Canceled";
}

void TestCopyMove::threeConflicts() {
    QFETCH(QList<A>, answers);
    QFETCH(int, questions);
    QFETCH(QString, replaced);
    QFETCH(bool, fourthCopied);
    QFETCH(QString, status);
    TestEnvironment env;
    std::vector<FileOpEntry> entries;
    for (int i = 1; i <= 4; ++i) {
        const QString name = QStringLiteral("f%1.txt").arg(i);
        env.makeFile("\\S\\" + name, "new");
        if (i < 4)
            env.makeFile("\\T\\" + name, "old");
        entries.push_back(entryOf("\\S\\" + name));
    }
    CopyMoveRun run(entries, "\\T", false, answers);
    run.run();
    // One request per question, plus the finished line.
    QCOMPARE(run.host.requests.size(), questions + 1);
    QCOMPARE(run.host.requests.first(), QStringLiteral("replace \\T\\f1.txt \\S\\f1.txt"));
    QCOMPARE(run.host.requests.last(), "finished " + status);
    QCOMPARE(run.host.unexpectedQuestions, 0);
    for (int i = 1; i <= 3; ++i) {
        const QByteArray expected = replaced[i - 1] == 'n' ? "new" : "old";
        QCOMPARE(contentOf(env.host(QStringLiteral("\\T\\f%1.txt").arg(i))), expected);
        // A copy leaves every source with its content.
        QCOMPARE(contentOf(env.host(QStringLiteral("\\S\\f%1.txt").arg(i))), QByteArray("new"));
    }
    QCOMPARE(QFile::exists(env.host("\\T\\f4.txt")), fourthCopied);
}

void TestCopyMove::cancelAnswerFinishesTheTopLevelEntry() {
    TestEnvironment env;
    env.makeFile("\\S\\F\\a.txt", "new");
    env.makeFile("\\S\\F\\b.txt", "new");
    env.makeFile("\\S\\F\\c.txt", "new");
    env.makeFile("\\S\\after.txt", "new");
    env.makeFile("\\T\\F\\a.txt", "old");
    env.makeFile("\\T\\F\\b.txt", "old");
    // The Yes answers the merge question for F, and the Cancel answers the question for a.txt.
    CopyMoveRun run({entryOf("\\S\\F", Folder), entryOf("\\S\\after.txt")}, "\\T", false,
                    {A::Yes, A::Cancel});
    run.run();
    // Merge question, one file question answered Cancel; the other existing
    // file is left without asking, the new one still copied.
    QCOMPARE(run.host.requests.size(), 3);
    QCOMPARE(run.host.requests.last(), QStringLiteral("finished Canceled"));
    QCOMPARE(contentOf(env.host("\\T\\F\\a.txt")), QByteArray("old"));
    QCOMPARE(contentOf(env.host("\\T\\F\\b.txt")), QByteArray("old"));
    QCOMPARE(contentOf(env.host("\\T\\F\\c.txt")), QByteArray("new"));
    // The Cancel also stops the entries that follow, so after.txt is never copied.
    QVERIFY(!QFile::exists(env.host("\\T\\after.txt")));
}

// No to the merge question leaves the whole folder out, including the new file. Yes merges but
// still asks about each file that exists.
void TestCopyMove::existingFolder_data() {
    QTest::addColumn<QList<A>>("answers");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("newFileCopied");
    QTest::newRow("No leaves it out") << QList<A>{A::No} << QByteArray("old") << false;
    QTest::newRow("Yes still asks per file")
        << QList<A>{A::Yes, A::Yes} << QByteArray("new") << true;
    QTest::newRow("Yes, then No for the file")
        << QList<A>{A::Yes, A::No} << QByteArray("old") << true;
}

void TestCopyMove::existingFolder() {
    QFETCH(QList<A>, answers);
    QFETCH(QByteArray, content);
    QFETCH(bool, newFileCopied);
    TestEnvironment env;
    env.makeFile("\\S\\F\\same.txt", "new");
    env.makeFile("\\S\\F\\other.txt", "new");
    env.makeFile("\\T\\F\\same.txt", "old");
    CopyMoveRun run({entryOf("\\S\\F", Folder)}, "\\T", false, answers);
    run.run();
    QCOMPARE(run.host.requests.first(), QStringLiteral("merge \\T\\F"));
    // One request per scripted answer, plus the finished line.
    QCOMPARE(run.host.requests.size(), answers.size() + 1);
    QCOMPARE(run.host.unexpectedQuestions, 0);
    QCOMPARE(contentOf(env.host("\\T\\F\\same.txt")), content);
    QCOMPARE(QFile::exists(env.host("\\T\\F\\other.txt")), newFileCopied);
    // A folder left out is not counted: the counter stops short of the total.
    QCOMPARE(run.job.done == run.job.total, newFileCopied);
}

void TestCopyMove::readOnlySystemTargetReplacedAfterYes() {
    TestEnvironment env;
    env.makeFile("\\S\\f.txt", "new");
    env.makeFile("\\T\\f.txt", "old");
    // The target is read-only and system. After Yes it is replaced, and its attributes come back
    // as normal.
    DeviceFs::setAttributes("\\T\\f.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM);
    CopyMoveRun run({entryOf("\\S\\f.txt")}, "\\T", false, {A::Yes});
    run.run();
    QCOMPARE(run.host.requests.last(), QStringLiteral("finished Done"));
    QCOMPARE(contentOf(env.host("\\T\\f.txt")), QByteArray("new"));
    QCOMPARE(DeviceFs::attributes("\\T\\f.txt"), std::uint32_t(FILE_ATTRIBUTE_NORMAL));
}

// A moved folder takes its empty and deep subfolders along. The whole source folder is then
// removed, and the counter reaches the total.
void TestCopyMove::moveRemovesEmptiedFoldersBottomUp() {
    TestEnvironment env;
    env.makeFile("\\S\\F\\one.txt", "1");
    env.makeFile("\\S\\F\\Sub\\Deeper\\two.txt", "2");
    env.makeFolder("\\S\\F\\Empty");
    env.makeFolder("\\T");
    const auto before = snapshot(env.host("\\S\\F"));
    CopyMoveRun run({entryOf("\\S\\F", Folder)}, "\\T", true);
    run.run();
    QCOMPARE(run.host.requests, QStringList{"finished Done"});
    QCOMPARE(snapshot(env.host("\\T\\F")), before);
    QVERIFY(!QFile::exists(env.host("\\S\\F")));
    QCOMPARE(run.job.done, run.job.total);
}

void TestCopyMove::partlySkippedMoveLeavesItsSource() {
    TestEnvironment env;
    env.makeFile("\\S\\F\\kept.txt", "new");
    env.makeFile("\\S\\F\\Sub\\moved.txt", "new");
    env.makeFile("\\T\\F\\kept.txt", "old");
    // The Yes merges into T\F, and the No keeps the old kept.txt there.
    CopyMoveRun run({entryOf("\\S\\F", Folder)}, "\\T", true, {A::Yes, A::No});
    run.run();
    QCOMPARE(run.host.requests.last(), QStringLiteral("finished Done"));
    QVERIFY(!run.host.requests.join('\n').contains("failure"));
    QCOMPARE(contentOf(env.host("\\S\\F\\kept.txt")), QByteArray("new"));
    QCOMPARE(contentOf(env.host("\\T\\F\\kept.txt")), QByteArray("old"));
    QCOMPARE(contentOf(env.host("\\T\\F\\Sub\\moved.txt")), QByteArray("new"));
    // The unmoved kept.txt keeps S\F in place, with no failure reported. Sub, once emptied by its
    // move, is removed.
    QVERIFY(!QFile::exists(env.host("\\S\\F\\Sub")));
}

void TestCopyMove::failureOnThirdOfFive_data() {
    QTest::addColumn<bool>("move");
    QTest::newRow("copy") << false;
    QTest::newRow("move") << true;
}

void TestCopyMove::failureOnThirdOfFive() {
    QFETCH(bool, move);
    TestEnvironment env;
    std::vector<FileOpEntry> entries;
    // e3 is listed but missing. For both copy and move, the failure message says "copied", the run
    // ends as Canceled, e1 and e2 are done, and e4 and e5 are never touched.
    for (int i = 1; i <= 5; ++i) {
        const QString path = QStringLiteral("\\S\\e%1.txt").arg(i);
        if (i != 3) // listed, but gone since
            env.makeFile(path, "content");
        entries.push_back(entryOf(path));
    }
    env.makeFolder("\\T");
    CopyMoveRun run(entries, "\\T", move);
    run.run();
    QCOMPARE(run.host.requests,
             (QStringList{"failure 'e3.txt' cannot be copied.", "finished Canceled"}));
    for (int i : {1, 2})
        QCOMPARE(contentOf(env.host(QStringLiteral("\\T\\e%1.txt").arg(i))), QByteArray("content"));
    for (int i : {4, 5}) {
        QVERIFY(!QFile::exists(env.host(QStringLiteral("\\T\\e%1.txt").arg(i))));
        QCOMPARE(contentOf(env.host(QStringLiteral("\\S\\e%1.txt").arg(i))), QByteArray("content"));
    }
    QCOMPARE(run.job.done, 2);
}

void TestCopyMove::cancelIsSeenBeforeEachEntry() {
    TestEnvironment env;
    env.makeFile("\\S\\one.txt", "1");
    env.makeFile("\\S\\two.txt", "2");
    env.makeFolder("\\T");
    CopyMoveRun run({entryOf("\\S\\one.txt"), entryOf("\\S\\two.txt")}, "\\T", false);
    // The cancel flag is set when the status shows one.txt, so two.txt is never started.
    run.host.onStatus("one.txt", [&run] { run.job.cancel = 1; });
    run.run();
    QCOMPARE(run.host.requests, QStringList{"finished Canceled"});
    QVERIFY(!QFile::exists(env.host("\\T\\two.txt")));
}

void TestCopyMove::cancelInsideAMovedFolderKeepsItsSource() {
    TestEnvironment env;
    env.makeFile("\\S\\F\\a.txt", "a");
    env.makeFile("\\S\\F\\b.txt", "b");
    env.makeFile("\\S\\F\\c.txt", "c");
    env.makeFolder("\\T");
    CopyMoveRun run({entryOf("\\S\\F", Folder)}, "\\T", true);
    // The walk stops after the file being moved when Cancel came.
    run.host.onStatus("b.txt", [&run] { run.job.cancel = 1; });
    run.run();
    QCOMPARE(run.host.requests, QStringList{"finished Done"});
    QVERIFY(QFile::exists(env.host("\\S\\F")));
    // The two snapshots together hold three entries. The source folder stays because the walk left
    // it unfinished, and the counter stays below the total.
    QCOMPARE(snapshot(env.host("\\S\\F")).size() + snapshot(env.host("\\T\\F")).size(), 3);
    QVERIFY(run.job.done < run.job.total);
}

void TestCopyMove::emptyRunIsDone() {
    TestEnvironment env;
    // An empty entry list still ends as Done, with a total of zero.
    CopyMoveRun run({}, "\\T", false);
    run.run();
    QCOMPARE(run.host.requests, QStringList{"finished Done"});
    QCOMPARE(run.job.total, 0);
}

void TestCopyMove::countsFilesAndFolders() {
    TestEnvironment env;
    env.makeFile("\\F\\a.txt");
    env.makeFile("\\F\\Sub\\b.txt");
    env.makeFile("\\F\\Sub\\c.txt");
    env.makeFolder("\\F\\Empty");
    env.makeFile("\\g.txt");
    // The links are counted but not followed. The loop back to F therefore ends the walk, and
    // LinkToF adds only itself.
    QVERIFY(QFile::link(env.host("\\F"), env.host("\\F\\Sub\\loop")));
    QVERIFY(QFile::link(env.host("\\F"), env.host("\\LinkToF")));
    const std::vector<FileOpEntry> entries{entryOf("\\F", Folder), entryOf("\\g.txt"),
                                           entryOf("\\LinkToF", Folder)};
    // F, a, Sub, b, c, loop, Empty; g; the link itself.
    QCOMPARE(CountEntries(entries), 9);
}

void TestCopyMove::routeNamesTheFolders() {
    TestEnvironment env;
    env.makeFile("\\x.txt");
    env.makeFile("\\A\\B\\y.txt");
    env.makeFolder("\\T");
    CopyMoveRun run({entryOf("\\x.txt"), entryOf("\\A\\B\\y.txt")}, "\\T", false);
    run.run();
    // The route names the last component of each source folder, and a backslash for the root. The
    // statuses give the file names in order.
    QCOMPARE(run.host.routes, (QStringList{"'\\' to 'T'", "'B' to 'T'"}));
    QCOMPARE(run.host.statuses, (QStringList{"x.txt", "y.txt"}));
}

QTEST_GUILESS_MAIN(TestCopyMove)
#include "test_copymove.moc"
