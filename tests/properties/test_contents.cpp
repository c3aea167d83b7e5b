// Counting trees for the contents page: 64-bit totals, and links counted as
// entries of their own, never followed.

#include "fileops/countentries.h"
#include "testsupport/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

FileOpEntry entryOf(ItemKind kind, const QString& folder, const QString& name) {
    FileOpEntry entry;
    entry.kind = kind;
    entry.folder = folder;
    entry.name = name;
    return entry;
}

void makeSparse(const TestEnvironment& env, const QString& path, qint64 size) {
    env.makeFile(path);
    QFile file(env.host(path));
    QVERIFY(file.resize(size));
}

void link(const QString& target, const QString& hostPath) {
    QVERIFY(QFile::link(target, hostPath));
}

} // namespace

class TestContents : public QObject {
    Q_OBJECT

private slots:
    void largeTree();
    void linksAreEntries_data();
    void linksAreEntries();
    void wholeDevice();
};

void TestContents::largeTree() {
    TestEnvironment env;
    // Three sparse files of 1.5 GB: beyond 32 bits signed and unsigned.
    for (const char* name : {"\\T\\a.bin", "\\T\\S\\b.bin", "\\T\\S\\c.bin"})
        makeSparse(env, name, 1536LL * 1024 * 1024);
    const FileOpEntry tree = entryOf(Folder, "", "T");
    const EntryTally tally = CountContents({&tree, 1});
    QCOMPARE(tally.folders, 2);
    QCOMPARE(tally.files, 3);
    QCOMPARE(tally.bytes, 3ull * 1536 * 1024 * 1024);
}

void TestContents::linksAreEntries_data() {
    QTest::addColumn<ItemKind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("folders");
    QTest::addColumn<qint64>("files");
    QTest::addColumn<quint64>("bytes");
    // The tree holds a file of 5 bytes, a link to a folder outside the device
    // and a link to a large file: two entries, no bytes of theirs.
    QTest::newRow("tree with links") << Folder << "T" << qint64(1) << qint64(3) << quint64(5);
    QTest::newRow("link to a folder, selected")
        << Folder << "ToOutside" << qint64(1) << qint64(0) << quint64(0);
    QTest::newRow("link to a file, selected")
        << File << "ToBig" << qint64(0) << qint64(1) << quint64(0);
}

void TestContents::linksAreEntries() {
    QFETCH(ItemKind, kind);
    QFETCH(QString, name);
    QFETCH(qint64, folders);
    QFETCH(qint64, files);
    QFETCH(quint64, bytes);
    TestEnvironment env;
    const QString outside = QDir::cleanPath(env.hostRoot() + "/../outside");
    QDir().mkpath(outside);
    QFile secret(outside + "/secret.bin");
    QVERIFY(secret.open(QIODevice::WriteOnly) && secret.resize(1 << 20));
    env.makeFile("\\T\\five.txt", "12345");
    makeSparse(env, "\\big.bin", 1LL << 33);
    link(outside, env.host("\\T") + "/ToOutside");
    link(env.host("\\big.bin"), env.host("\\T") + "/ToBig");
    link(outside, env.host("") + "/ToOutside");
    link(env.host("\\big.bin"), env.host("") + "/ToBig");

    const FileOpEntry entry = entryOf(kind, "", name);
    const EntryTally tally = CountContents({&entry, 1});
    QCOMPARE(tally.folders, folders);
    QCOMPARE(tally.files, files);
    QCOMPARE(tally.bytes, bytes);
}

void TestContents::wholeDevice() {
    TestEnvironment env;
    env.makeFile("\\a.txt", "1");
    env.makeFile("\\A\\B\\b.txt", "22");
    env.makeFolder("\\C");
    const EntryTally tally = CountTree(QString());
    QCOMPARE(tally.folders, 4); // the root, A, B and C
    QCOMPARE(tally.files, 2);
    QCOMPARE(tally.bytes, 3ull);
}

QTEST_MAIN(TestContents)
#include "test_contents.moc"
