#include "platform/devicefileops.h"
#include "platform/devicefs.h"
#include "testsupport/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimeZone>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <utime.h>

namespace {

bool hasXattrSupport(const QString& hostPath) {
    const QByteArray path = QFile::encodeName(hostPath);
    if (setxattr(path.constData(), "user.probe", "1", 1, 0) != 0)
        return false;
    removexattr(path.constData(), "user.probe");
    return true;
}

QByteArray contentOf(const QString& hostPath) {
    QFile file(hostPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList namesIn(const QString& folder) {
    QStringList names;
    DeviceFs::enumerateFolder(folder, [&](const FindData& entry) { names.append(entry.name); });
    names.sort();
    return names;
}

} // namespace

class TestDeviceFs : public QObject {
    Q_OBJECT

private slots:
    void derivedAttributes();
    void storedAttributesRoundTrip();
    void missingOrRefusedPathHasNoAttributes();
    void enumerationReportsEveryEntryButDots();
    void timesAndSizes();
    void copyKeepsModeAndTime();
    void copyReplacesOnlyWhenComplete();
    void copyRefusesWhatItCannotDo();
    void moveNeverReplaces();
    void foldersAndDeletion();
    void spaceAndMemory();
};

void TestDeviceFs::derivedAttributes() {
    TestEnvironment env;
    env.makeFolder("\\Dir");
    env.makeFile("\\plain.txt", "x");
    env.makeFile("\\.dotfile");
    env.makeFile("\\locked.txt");
    QFile::setPermissions(env.host("\\locked.txt"), QFile::ReadOwner);

    QCOMPARE(DeviceFs::attributes("\\Dir"), uint(FILE_ATTRIBUTE_DIRECTORY));
    QCOMPARE(DeviceFs::attributes("\\plain.txt"), uint(FILE_ATTRIBUTE_NORMAL));
    QCOMPARE(DeviceFs::attributes("\\.dotfile"), uint(FILE_ATTRIBUTE_HIDDEN));
    QCOMPARE(DeviceFs::attributes("\\locked.txt"), uint(FILE_ATTRIBUTE_READONLY));
    QCOMPARE(DeviceFs::attributes(""), uint(FILE_ATTRIBUTE_DIRECTORY));
    // The same folder through a typed path.
    QCOMPARE(DeviceFs::attributes("/Dir"), uint(FILE_ATTRIBUTE_DIRECTORY));
}

void TestDeviceFs::storedAttributesRoundTrip() {
    TestEnvironment env;
    env.makeFile("\\f.txt");
    if (!hasXattrSupport(env.host("\\f.txt")))
        QSKIP("the temporary folder's file system keeps no extended attributes");

    const uint bits = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                      FILE_ATTRIBUTE_READONLY;
    QVERIFY(DeviceFs::setAttributes("\\f.txt", bits));
    QCOMPARE(DeviceFs::attributes("\\f.txt"), bits);
    QVERIFY(!(QFileInfo(env.host("\\f.txt")).permissions() & QFile::WriteOwner));

    QVERIFY(DeviceFs::setAttributes("\\f.txt", FILE_ATTRIBUTE_NORMAL));
    QCOMPARE(DeviceFs::attributes("\\f.txt"), uint(FILE_ATTRIBUTE_NORMAL));
    QVERIFY(QFileInfo(env.host("\\f.txt")).permissions() & QFile::WriteOwner);
}

void TestDeviceFs::missingOrRefusedPathHasNoAttributes() {
    TestEnvironment env;
    QCOMPARE(DeviceFs::attributes("\\nothing"), INVALID_FILE_ATTRIBUTES);
    QCOMPARE(DeviceFs::attributes("\\..\\registry.db"), INVALID_FILE_ATTRIBUTES);
    QVERIFY(!DeviceFs::enumerateFolder("\\nothing", [](const FindData&) { QFAIL("no entries"); }));
    QVERIFY(!DeviceFs::enumerateFolder("\\..", [](const FindData&) { QFAIL("no entries"); }));
}

void TestDeviceFs::enumerationReportsEveryEntryButDots() {
    TestEnvironment env;
    env.makeFolder("\\A\\Sub");
    env.makeFile("\\A\\one.txt");
    env.makeFile("\\A\\.hidden");
    QFile::link(env.host("\\A\\gone"), env.host("\\A\\dangling"));
    QCOMPARE(namesIn("\\A"), QStringList({".hidden", "Sub", "dangling", "one.txt"}));
    QCOMPARE(namesIn(""), QStringList({"A"}));
}

void TestDeviceFs::timesAndSizes() {
    TestEnvironment env;
    env.makeFile("\\f.bin", QByteArray(1234, 'z'));
    const struct utimbuf times { 1'000'000'000, 1'000'000'000 }; // 2001-09-09 01:46:40 UTC
    utime(QFile::encodeName(env.host("\\f.bin")).constData(), &times);

    FindData data;
    QVERIFY(DeviceFs::findData("\\f.bin", data));
    QCOMPARE(data.name, QString("f.bin"));
    QCOMPARE(data.sizeLow, 1234u);
    QCOMPARE(data.sizeHigh, 0u);
    QCOMPARE(data.lastWriteTime, FileTime(1'000'000'000 + 11'644'473'600LL) * 10'000'000u);
    QCOMPARE(FileTimes::toDateTimeUtc(data.lastWriteTime),
             QDateTime(QDate(2001, 9, 9), QTime(1, 46, 40), QTimeZone::utc()));
    QVERIFY(data.creationTime > 0);
}

void TestDeviceFs::copyKeepsModeAndTime() {
    TestEnvironment env;
    env.makeFile("\\src.sh", "#!/bin/sh\n");
    QFile::setPermissions(env.host("\\src.sh"), QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ExeOwner | QFile::ReadGroup);
    const struct utimbuf times { 1'500'000'000, 1'500'000'000 };
    utime(QFile::encodeName(env.host("\\src.sh")).constData(), &times);

    QVERIFY(DeviceFs::copyFile("\\src.sh", "\\dst.sh", false));
    QCOMPARE(contentOf(env.host("\\dst.sh")), QByteArray("#!/bin/sh\n"));
    QCOMPARE(QFileInfo(env.host("\\dst.sh")).permissions(),
             QFileInfo(env.host("\\src.sh")).permissions());
    QCOMPARE(QFileInfo(env.host("\\dst.sh")).lastModified().toSecsSinceEpoch(), 1'500'000'000);
    // Nothing else is left beside the target.
    QCOMPARE(QDir(env.hostRoot()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TestDeviceFs::copyReplacesOnlyWhenComplete() {
    TestEnvironment env;
    env.makeFile("\\new.txt", "new content");
    env.makeFile("\\target.txt", "old content");
    QVERIFY(DeviceFs::copyFile("\\new.txt", "\\target.txt", false));
    QCOMPARE(contentOf(env.host("\\target.txt")), QByteArray("new content"));

    // A copy that fails half-way (here: the file-size limit) leaves the old target.
    env.makeFile("\\big.bin", QByteArray(256 * 1024, 'b'));
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    const struct rlimit small { 64 * 1024, saved.rlim_max };
    signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const bool copied = DeviceFs::copyFile("\\big.bin", "\\target.txt", false);
    setrlimit(RLIMIT_FSIZE, &saved);
    QVERIFY(!copied);
    QCOMPARE(contentOf(env.host("\\target.txt")), QByteArray("new content"));
    QCOMPARE(QDir(env.hostRoot()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

void TestDeviceFs::copyRefusesWhatItCannotDo() {
    TestEnvironment env;
    env.makeFile("\\a.txt", "a");
    env.makeFile("\\b.txt", "b");
    env.makeFolder("\\Dir");
    QVERIFY(!DeviceFs::copyFile("\\a.txt", "\\b.txt", true));
    QCOMPARE(contentOf(env.host("\\b.txt")), QByteArray("b"));
    QVERIFY(!DeviceFs::copyFile("\\Dir", "\\Dir2", false));
    QVERIFY(!DeviceFs::copyFile("\\missing", "\\c.txt", false));
    QVERIFY(!DeviceFs::copyFile("\\a.txt", "\\..\\escape.txt", false));
    QVERIFY(!QFile::exists(env.hostRoot() + "/../escape.txt"));
}

void TestDeviceFs::moveNeverReplaces() {
    TestEnvironment env;
    env.makeFile("\\a.txt", "a");
    env.makeFile("\\b.txt", "b");
    QVERIFY(!DeviceFs::moveFile("\\a.txt", "\\b.txt"));
    QCOMPARE(contentOf(env.host("\\a.txt")), QByteArray("a"));
    QCOMPARE(contentOf(env.host("\\b.txt")), QByteArray("b"));
    QVERIFY(DeviceFs::moveFile("\\a.txt", "\\c.txt"));
    QVERIFY(!QFile::exists(env.host("\\a.txt")));
    QCOMPARE(contentOf(env.host("\\c.txt")), QByteArray("a"));
    env.makeFolder("\\D\\inner");
    QVERIFY(DeviceFs::moveFile("\\D", "\\E"));
    QVERIFY(QFileInfo(env.host("\\E\\inner")).isDir());
}

void TestDeviceFs::foldersAndDeletion() {
    TestEnvironment env;
    QVERIFY(DeviceFs::createFolder("\\New"));
    QVERIFY(!DeviceFs::createFolder("\\New"));
    env.makeFile("\\New\\f.txt");
    QVERIFY(!DeviceFs::removeFolder("\\New"));
    QVERIFY(!DeviceFs::deleteFile("\\New"));
    QVERIFY(DeviceFs::deleteFile("\\New\\f.txt"));
    QVERIFY(DeviceFs::removeFolder("\\New"));
    QCOMPARE(DeviceFs::attributes("\\New"), INVALID_FILE_ATTRIBUTES);
}

void TestDeviceFs::spaceAndMemory() {
    TestEnvironment env;
    DeviceFs::VolumeSpace space;
    QVERIFY(DeviceFs::volumeSpace("", space));
    QVERIFY(space.total > 0);
    QVERIFY(space.freeToCaller <= space.total);
    QVERIFY(!DeviceFs::volumeSpace("\\missing", space));
    DeviceFs::MemoryStatus memory;
    QVERIFY(DeviceFs::memoryStatus(memory));
    QVERIFY(memory.totalPhysical >= memory.availablePhysical);
    QVERIFY(memory.memoryLoad <= 100);
}

QTEST_GUILESS_MAIN(TestDeviceFs)
#include "test_devicefs.moc"
