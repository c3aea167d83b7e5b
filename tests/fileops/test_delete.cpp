/*
 * Tests the delete engine through DeleteRun and a ScriptedHost. Each test builds files, marks some
 * read-only or system through DeviceFs, and runs the worker with scripted answers. It then checks
 * the logged confirm questions, failures and end status, what is left on disk, and the done flag
 * of each entry. openingDeletePrompt is checked on its own, because the runs log no opening
 * question.
 */
#include "diskfixture.h"
#include "enginerun.h"
#include "fileops/copymoverefusal.h"
#include "platform/devicefs.h"
#include "testsupport/testenvironment.h"

#include <QFile>
#include <QTest>

using A = ConflictAnswer;

namespace {

// Each file made here has content and the read-only attribute.
void makeReadOnly(const TestEnvironment& env, const QString& path) {
    env.makeFile(path, "kept?");
    QVERIFY(DeviceFs::setAttributes(path, FILE_ATTRIBUTE_READONLY));
}

bool exists(const TestEnvironment& env, const QString& path) {
    return QFile::exists(env.host(path));
}

} // namespace

class TestDelete : public QObject {
    Q_OBJECT

private slots:
    void openingQuestion_data();
    void openingQuestion();
    void oneReadOnlyFileIsNotAskedAgain();
    void oneFolderGoesWholeWithoutQuestions();
    void threeMixedEntries();
    void noKeepsTheFileAndAsksAgainLater();
    void allAtTheFirstQuestion();
    void cancelKeepsTheEntryAndEndsTheRun();
    void systemFileQuestion();
    void folderWithAnUndeletableFileStays();
    void cancelInsideAFolderKeepsIt();
    void systemFolderStopsTheRun();
};

// The kind applies to every path in the row. With several entries the prompt gives a count that
// includes folders.
void TestDelete::openingQuestion_data() {
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("one file") << QStringList{"\\A\\a.txt"} << int(File)
                              << "Do you really want to delete 'a.txt' ?";
    QTest::newRow("one folder") << QStringList{"\\A\\F"} << int(Folder)
                                << "'F' is a folder. Do you really want to delete it ?";
    QTest::newRow("several, folders counted too")
        << QStringList{"\\A\\F", "\\A\\G", "\\A\\a.txt"} << int(Folder)
        << "Do you really want to delete 3 files ?";
}

void TestDelete::openingQuestion() {
    QFETCH(QStringList, paths);
    QFETCH(int, kind);
    QFETCH(QString, prompt);
    std::vector<FileOpEntry> entries;
    for (const QString& path : paths)
        entries.push_back(entryOf(path, ItemKind(kind)));
    QCOMPARE(openingDeletePrompt(entries), prompt);
}

// A lone read-only entry is deleted with no question, and its flag becomes 1.
void TestDelete::oneReadOnlyFileIsNotAskedAgain() {
    TestEnvironment env;
    makeReadOnly(env, "\\A\\r.txt");
    DeleteRun run({entryOf("\\A\\r.txt")});
    run.run();
    QCOMPARE(run.host.requests, QStringList{"finished Done"});
    QVERIFY(!exists(env, "\\A\\r.txt"));
    QCOMPARE(run.doneFlags(), QList<int>{1});
}

// Inside a single folder entry, read-only and system files go without asking. The total of 5
// counts F, r.txt, Sub, s.sys and Empty.
void TestDelete::oneFolderGoesWholeWithoutQuestions() {
    TestEnvironment env;
    makeReadOnly(env, "\\F\\r.txt");
    env.makeFile("\\F\\Sub\\s.sys");
    QVERIFY(DeviceFs::setAttributes("\\F\\Sub\\s.sys", FILE_ATTRIBUTE_SYSTEM));
    env.makeFolder("\\F\\Sub\\Empty");
    DeleteRun run({entryOf("\\F", Folder)});
    run.run();
    QCOMPARE(run.host.requests, QStringList{"finished Done"});
    QVERIFY(!exists(env, "\\F"));
    QCOMPARE(run.job.done, 5);
    QCOMPARE(run.job.total, 5);
    QCOMPARE(run.doneFlags(), QList<int>{1});
}

// With several entries, the folder and the read-only file each get a question, and the plain file
// gets none.
void TestDelete::threeMixedEntries() {
    TestEnvironment env;
    env.makeFile("\\F\\inner.txt");
    makeReadOnly(env, "\\r.txt");
    env.makeFile("\\plain.txt");
    DeleteRun run({entryOf("\\F", Folder), entryOf("\\r.txt"), entryOf("\\plain.txt")},
                  {A::Yes, A::Yes});
    run.run();
    QCOMPARE(
        run.host.requests,
        (QStringList{"confirm 'F' is a folder. Do you really want to delete it ?",
                     "confirm The file 'r.txt' is READ-ONLY. Do you really want to delete it ?",
                     "finished Done"}));
    QVERIFY(!exists(env, "\\F") && !exists(env, "\\r.txt") && !exists(env, "\\plain.txt"));
    QCOMPARE(run.doneFlags(), (QList<int>{1, 1, 1}));
}

// No keeps r1.txt with flag 0 but does not carry over, so r2.txt is asked about as well.
void TestDelete::noKeepsTheFileAndAsksAgainLater() {
    TestEnvironment env;
    makeReadOnly(env, "\\r1.txt");
    env.makeFile("\\plain.txt");
    makeReadOnly(env, "\\r2.txt");
    DeleteRun run({entryOf("\\r1.txt"), entryOf("\\plain.txt"), entryOf("\\r2.txt")},
                  {A::No, A::Yes});
    run.run();
    QCOMPARE(run.host.requests.size(), 3);
    QVERIFY(run.host.requests[1].contains("'r2.txt' is READ-ONLY"));
    QVERIFY(exists(env, "\\r1.txt"));
    QVERIFY(!exists(env, "\\plain.txt") && !exists(env, "\\r2.txt"));
    QCOMPARE(run.doneFlags(), (QList<int>{0, 1, 1}));
}

// All answers every later question, so only one question and the finished line are logged.
void TestDelete::allAtTheFirstQuestion() {
    TestEnvironment env;
    makeReadOnly(env, "\\r1.txt");
    env.makeFile("\\F\\x.txt");
    makeReadOnly(env, "\\r2.txt");
    DeleteRun run({entryOf("\\r1.txt"), entryOf("\\F", Folder), entryOf("\\r2.txt")}, {A::All});
    run.run();
    QCOMPARE(run.host.requests.size(), 2);
    QCOMPARE(run.host.requests.last(), QStringLiteral("finished Done"));
    QCOMPARE(run.doneFlags(), (QList<int>{1, 1, 1}));
    QVERIFY(!exists(env, "\\F"));
}

void TestDelete::cancelKeepsTheEntryAndEndsTheRun() {
    TestEnvironment env;
    env.makeFile("\\first.txt");
    makeReadOnly(env, "\\r.txt");
    env.makeFile("\\last.txt");
    // Cancel on r.txt keeps it and leaves last.txt untouched. Only first.txt is flagged as done.
    DeleteRun run({entryOf("\\first.txt"), entryOf("\\r.txt"), entryOf("\\last.txt")}, {A::Cancel});
    run.run();
    QCOMPARE(run.host.requests.last(), QStringLiteral("finished Canceled"));
    QCOMPARE(run.doneFlags(), (QList<int>{1, 0, 0}));
    QVERIFY(exists(env, "\\r.txt") && exists(env, "\\last.txt"));
}

void TestDelete::systemFileQuestion() {
    TestEnvironment env;
    env.makeFile("\\s.sys");
    // For a file that is both system and read-only, the system wording is used.
    QVERIFY(DeviceFs::setAttributes("\\s.sys", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY));
    env.makeFile("\\plain.txt");
    DeleteRun run({entryOf("\\s.sys"), entryOf("\\plain.txt")}, {A::No});
    run.run();
    QCOMPARE(run.host.requests.first(),
             QStringLiteral("confirm 's.sys' is a System file. Do you really want to delete it ?"));
    QVERIFY(exists(env, "\\s.sys"));
}

void TestDelete::folderWithAnUndeletableFileStays() {
    TestEnvironment env;
    env.makeFile("\\F\\Locked\\stays.txt", "data");
    env.makeFile("\\F\\goes.txt");
    env.makeFile("\\later.txt");
    // The locked subfolder cannot be emptied. Where locking is not possible, the test is skipped.
    FolderLock lock(env.host("\\F\\Locked"));
    if (!lock.locked())
        QSKIP("cannot lock a folder here");
    DeleteRun run({entryOf("\\F", Folder), entryOf("\\later.txt")}, {A::Yes});
    run.run();
    // The first request answers the folder question. After it, the undeletable folder reports a
    // failure and ends the run as Canceled, and later.txt is never reached.
    QCOMPARE(run.host.requests.mid(1),
             (QStringList{"failure 'F' cannot be deleted.", "finished Canceled"}));
    QCOMPARE(contentOf(env.host("\\F\\Locked\\stays.txt")), QByteArray("data"));
    QCOMPARE(run.doneFlags(), (QList<int>{0, 0}));
    QVERIFY(exists(env, "\\later.txt"));
}

void TestDelete::cancelInsideAFolderKeepsIt() {
    TestEnvironment env;
    env.makeFile("\\F\\a.txt");
    env.makeFile("\\F\\b.txt");
    DeleteRun run({entryOf("\\F", Folder)});
    // The cancel flag is set when the status shows F, so nothing inside F is deleted and its flag
    // stays 0.
    run.host.onStatus("F", [&run] { run.job.cancel = 1; });
    run.run();
    // The walk stops at once; the run ends as the last entry is over.
    QCOMPARE(run.host.requests, QStringList{"finished Done"});
    QVERIFY(exists(env, "\\F\\a.txt") && exists(env, "\\F\\b.txt"));
    QCOMPARE(run.doneFlags(), QList<int>{0});
}

void TestDelete::systemFolderStopsTheRun() {
    TestEnvironment env;
    env.makeFile("\\before.txt");
    env.makeFile("\\windows\\system.dll");
    env.makeFile("\\after.txt");
    DeleteRun run({entryOf("\\before.txt"), entryOf("\\windows", Folder), entryOf("\\after.txt")});
    run.run();
    // The system folder asks nothing: its message is reported as a failure and used as the end
    // status. before.txt was already deleted, and after.txt is kept.
    QCOMPARE(run.host.requests, (QStringList{"failure " + windowsFolderMessage(),
                                             "finished " + windowsFolderMessage()}));
    QCOMPARE(run.doneFlags(), (QList<int>{1, 0, 0}));
    QVERIFY(exists(env, "\\windows\\system.dll") && exists(env, "\\after.txt"));
}

QTEST_GUILESS_MAIN(TestDelete)
#include "test_delete.moc"
