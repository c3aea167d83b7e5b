/*
 * Exercises DeviceFs, the device-side view of a host folder. Each test fills a TestEnvironment's
 * root on the host and then reads it back through backslash device paths. Attributes come from
 * host state (type, leading dot, owner permissions) and, where the file system keeps them, from
 * extended attributes. Enumeration, single-entry records, copy, move, folder and delete calls are
 * each checked against what the host then holds. The last two tests create names whose bytes are
 * not plain UTF-8 and check that HostEncoding, DevicePath, DeviceFs and ShortcutFile all reach the
 * same entry through them.
 */
#include "platform/devicefileops.h"
#include "platform/devicefs.h"
#include "platform/devicepath.h"
#include "platform/hostencoding.h"
#include "platform/shortcutfile.h"
#include "testsupport/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>
#include <QTimeZone>

#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utime.h>

namespace {

// Probes by setting and then removing a throwaway user attribute. A refused setxattr means stored
// attributes cannot be tested here, so callers skip or avoid them instead of failing.
bool hasXattrSupport(const QString& hostPath) {
    const QByteArray path = QFile::encodeName(hostPath);
    if (setxattr(path.constData(), "user.probe", "1", 1, 0) != 0)
        return false;
    removexattr(path.constData(), "user.probe");
    return true;
}

// Returns the marker "<missing>" when the file cannot be opened, so a comparison against expected
// bytes fails visibly instead of matching an empty file.
QByteArray contentOf(const QString& hostPath) {
    QFile file(hostPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The names are sorted so tests can compare them without depending on the host's listing order.
// The enumeration's own order is checked only in largeFoldersListInTheirOwnOrder.
QStringList namesIn(const QString& folder) {
    QStringList names;
    DeviceFs::enumerateFolder(folder, [&](const FindData& entry) { names.append(entry.name); });
    names.sort();
    return names;
}

// Builds a string one UTF-16 code unit at a time, which lets tests spell lone surrogates such as
// 0xDCE9 that a string literal cannot hold.
QString units(std::initializer_list<char16_t> codeUnits) {
    QString text;
    for (const char16_t unit : codeUnits)
        text.append(QChar(unit));
    return text;
}

// Host names that a lossy or splitting mapping confuses with one another.
const QList<QByteArray> awkwardHostNames = {
    "plain.txt",     "caf\xe9", "caf\xef\xbf\xbd", "\xef\xbf\xbd\xef\xbf\xbd", "x\\y.txt",
    "a\xef\x81\x9c", "a\\",     "\xff.txt",
};

// Qt cannot remove names that are not UTF-8: the tree goes by its bytes.
auto rawTreeRemover(const QByteArray& hostPath) {
    // Captures the path by value, so the guard does not depend on the caller's array. The caller
    // keeps the guard in a named local, and it runs when that local leaves scope.
    return qScopeGuard([hostPath] {
        std::error_code ignored;
        // The error_code overload does not throw, so a failed removal inside the guard's
        // destructor cannot end the test run; leftovers are ignored.
        std::filesystem::remove_all(std::string(hostPath.constData()), ignored);
    });
}

void writeRaw(const QByteArray& hostPath, const QByteArray& content) {
    // O_EXCL makes the call fail if the name already exists, so each awkward name must land as a
    // new, separate host entry.
    const int fd = ::open(hostPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    QVERIFY(fd >= 0);
    // A short write would leave a file whose content differs from the bytes the later content
    // checks expect.
    QCOMPARE(::write(fd, content.constData(), size_t(content.size())), ssize_t(content.size()));
    ::close(fd);
}

} // namespace

// Each slot builds its own TestEnvironment, so tests share no host state. Each _data slot feeds
// rows to the slot of the same name without the suffix.
class TestDeviceFs : public QObject {
    Q_OBJECT

private slots:
    void derivedAttributes();
    void storedAttributesRoundTrip();
    void missingOrRefusedPathHasNoAttributes();
    void enumerationReportsEveryEntryButDots();
    void largeFoldersListInTheirOwnOrder_data();
    void largeFoldersListInTheirOwnOrder();
    void timesAndSizes();
    void copyKeepsModeAndTime();
    void copyReplacesOnlyWhenComplete();
    void copyRefusesWhatItCannotDo();
    void moveNeverReplaces();
    void foldersAndDeletion();
    void spaceAndMemory();
    void everyListedNameLeadsToItsEntry_data();
    void everyListedNameLeadsToItsEntry();
    void shortcutsKeepTheNamesTheyPointTo();
};

// Expected mapping: a folder gives DIRECTORY, a file with content gives NORMAL, a leading dot
// gives HIDDEN and owner-only read permission gives READONLY, each alone.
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
    // An empty device path is the root, which is a folder.
    QCOMPARE(DeviceFs::attributes(""), uint(FILE_ATTRIBUTE_DIRECTORY));
    // The same folder through a typed path.
    QCOMPARE(DeviceFs::attributes("/Dir"), uint(FILE_ATTRIBUTE_DIRECTORY));
}

void TestDeviceFs::storedAttributesRoundTrip() {
    TestEnvironment env;
    env.makeFile("\\f.txt");
    // Without extended attributes only the derived bits exist, so the round trip has nothing to
    // store and is skipped rather than failed.
    if (!hasXattrSupport(env.host("\\f.txt")))
        QSKIP("the temporary folder's file system keeps no extended attributes");

    const uint bits = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                      FILE_ATTRIBUTE_READONLY;
    QVERIFY(DeviceFs::setAttributes("\\f.txt", bits));
    QCOMPARE(DeviceFs::attributes("\\f.txt"), bits);
    // READONLY also reaches the host mode: the owner loses write permission, and setting NORMAL
    // below gives it back.
    QVERIFY(!(QFileInfo(env.host("\\f.txt")).permissions() & QFile::WriteOwner));

    QVERIFY(DeviceFs::setAttributes("\\f.txt", FILE_ATTRIBUTE_NORMAL));
    QCOMPARE(DeviceFs::attributes("\\f.txt"), uint(FILE_ATTRIBUTE_NORMAL));
    QVERIFY(QFileInfo(env.host("\\f.txt")).permissions() & QFile::WriteOwner);
}

void TestDeviceFs::missingOrRefusedPathHasNoAttributes() {
    TestEnvironment env;
    QCOMPARE(DeviceFs::attributes("\\nothing"), INVALID_FILE_ATTRIBUTES);
    // A path that climbs above the root is refused just like a missing one, with the same
    // INVALID_FILE_ATTRIBUTES result.
    QCOMPARE(DeviceFs::attributes("\\..\\registry.db"), INVALID_FILE_ATTRIBUTES);
    // A failed enumeration must return false without calling the callback, which would otherwise
    // fail the test through QFAIL.
    QVERIFY(!DeviceFs::enumerateFolder("\\nothing", [](const FindData&) { QFAIL("no entries"); }));
    QVERIFY(!DeviceFs::enumerateFolder("\\..", [](const FindData&) { QFAIL("no entries"); }));
}

void TestDeviceFs::enumerationReportsEveryEntryButDots() {
    TestEnvironment env;
    env.makeFolder("\\A\\Sub");
    env.makeFile("\\A\\one.txt");
    env.makeFile("\\A\\.hidden");
    // A symlink to a missing target is still listed by its own name; the dot entries are not.
    QFile::link(env.host("\\A\\gone"), env.host("\\A\\dangling"));
    QCOMPARE(namesIn("\\A"), QStringList({".hidden", "Sub", "dangling", "one.txt"}));
    // The root lists only the folder created above.
    QCOMPARE(namesIn(""), QStringList({"A"}));
}

void TestDeviceFs::largeFoldersListInTheirOwnOrder_data() {
    QTest::addColumn<int>("entries");
    // Rows sit at 256 and 257 entries and at many times that, so the rows named for blocks fall on
    // either side of 256.
    QTest::addColumn<int>("stopAfter"); // 0: read to the end
    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("one") << 1 << 0;
    QTest::newRow("one block") << 256 << 0;
    QTest::newRow("one past a block") << 257 << 0;
    QTest::newRow("many blocks") << 3000 << 0;
    QTest::newRow("stopped at the first") << 3000 << 1;
    QTest::newRow("stopped within a later block") << 3000 << 700;
}

void TestDeviceFs::largeFoldersListInTheirOwnOrder() {
    QFETCH(int, entries);
    QFETCH(int, stopAfter);
    TestEnvironment env;
    env.makeFolder("\\Big");
    // Stored bits are only set where the host keeps extended attributes; the rest of the check
    // runs either way.
    const bool stored = hasXattrSupport(env.host("\\Big"));
    // Kinds are mixed by index. Multiples of 7 are folders, indexes with remainder 1 mod 11 are
    // dangling links, and the rest are files of i%300 bytes. A file is read-only when i%5 is 0 and
    // has stored SYSTEM|ARCHIVE when i%3 is 0. For example, i=0 is a folder, i=1 is a link to
    // missing1, and i=15 is a 15-byte read-only file with stored bits.
    for (int i = 0; i < entries; ++i) {
        const QString path = QStringLiteral("\\Big\\e%1").arg(i);
        if (i % 7 == 0) {
            env.makeFolder(path);
            continue;
        }
        // Links that lead nowhere are described by themselves.
        if (i % 11 == 1) {
            QVERIFY(QFile::link(QStringLiteral("missing%1").arg(i), env.host(path)));
            continue;
        }
        env.makeFile(path, QByteArray(i % 300, 'x'));
        if (i % 5 == 0)
            QFile::setPermissions(env.host(path), QFile::ReadOwner);
        if (stored && i % 3 == 0)
            QVERIFY(DeviceFs::setAttributes(path, FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE));
    }
    // The folder's own order, as the host reports it.
    QStringList hostOrder;
    // Reads the folder with readdir directly, so the expected order is exactly the host's; the two
    // dot entries are skipped, as the enumeration skips them.
    DIR* dir = opendir(QFile::encodeName(env.host("\\Big")).constData());
    QVERIFY(dir);
    while (const dirent* record = readdir(dir)) {
        if (qstrcmp(record->d_name, ".") != 0 && qstrcmp(record->d_name, "..") != 0)
            hostOrder.append(QFile::decodeName(record->d_name));
    }
    closedir(dir);
    // With a stop requested, only the first stopAfter host entries are expected.
    if (stopAfter > 0)
        hostOrder = hostOrder.mid(0, stopAfter);

    QStringList listed;
    QVERIFY(DeviceFs::enumerateFolderUntil("\\Big", [&](const FindData& entry) {
        listed.append(entry.name);
        FindData alone;
        // Each listed entry is looked up alone. A failed lookup returns false, which stops the
        // listing and leaves it shorter than expected.
        if (!DeviceFs::findData("\\Big\\" + entry.name, alone))
            return false;
        // Any field the listing fills differently from a lone lookup adds a marker entry, so the
        // list comparison below reports the mismatch.
        if (entry.attributes != alone.attributes || entry.sizeLow != alone.sizeLow ||
            entry.lastWriteTime != alone.lastWriteTime || entry.creationTime != alone.creationTime)
            listed.append(QStringLiteral("<differs from its own record>"));
        // Returning false stops the listing. With stopAfter 0 the size is at least 1 after the
        // append, so the listing never stops early; with 700 it stops right after the 700th entry.
        return listed.size() != stopAfter;
    }));
    QCOMPARE(listed, hostOrder);
}

void TestDeviceFs::timesAndSizes() {
    TestEnvironment env;
    env.makeFile("\\f.bin", QByteArray(1234, 'z'));
    const struct utimbuf times { 1'000'000'000, 1'000'000'000 }; // 2001-09-09 01:46:40 UTC
    utime(QFile::encodeName(env.host("\\f.bin")).constData(), &times);

    FindData data;
    QVERIFY(DeviceFs::findData("\\f.bin", data));
    QCOMPARE(data.name, QString("f.bin"));
    // The 1234 bytes fit in the low 32 bits, so the high half is zero.
    QCOMPARE(data.sizeLow, 1234u);
    QCOMPARE(data.sizeHigh, 0u);
    // Windows file time is Unix seconds plus 11,644,473,600 seconds back to 1601, times 10,000,000
    // ticks per second. Here (1,000,000,000 + 11,644,473,600) × 10^7 = 126,444,736,000,000,000.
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

    // With the third argument false, the copy may go ahead; it must carry over the source's mode
    // bits and modification time.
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
    // A 64 KiB RLIMIT_FSIZE with a 256 KiB source makes writing fail part-way. The hard limit is
    // kept, so the saved soft limit can be restored.
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    const struct rlimit small { 64 * 1024, saved.rlim_max };
    // Ignoring SIGXFSZ makes an over-limit write fail with an error instead of the signal ending
    // the test process.
    signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const bool copied = DeviceFs::copyFile("\\big.bin", "\\target.txt", false);
    // The limit is restored before any check, so a failing check cannot leave the rest of the run
    // limited.
    setrlimit(RLIMIT_FSIZE, &saved);
    QVERIFY(!copied);
    QCOMPARE(contentOf(env.host("\\target.txt")), QByteArray("new content"));
    // The three files are new.txt, target.txt and big.bin, so no partial copy or temporary file is
    // left beside the target.
    QCOMPARE(QDir(env.hostRoot()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

void TestDeviceFs::copyRefusesWhatItCannotDo() {
    TestEnvironment env;
    env.makeFile("\\a.txt", "a");
    env.makeFile("\\b.txt", "b");
    env.makeFolder("\\Dir");
    // With the third argument true, an existing target is refused and left as it was, unlike the
    // replacing copy in the previous test.
    QVERIFY(!DeviceFs::copyFile("\\a.txt", "\\b.txt", true));
    QCOMPARE(contentOf(env.host("\\b.txt")), QByteArray("b"));
    // Folders are not copied.
    QVERIFY(!DeviceFs::copyFile("\\Dir", "\\Dir2", false));
    QVERIFY(!DeviceFs::copyFile("\\missing", "\\c.txt", false));
    // A target above the root is refused, and the check below confirms nothing was written next to
    // the host root.
    QVERIFY(!DeviceFs::copyFile("\\a.txt", "\\..\\escape.txt", false));
    QVERIFY(!QFile::exists(env.hostRoot() + "/../escape.txt"));
}

void TestDeviceFs::moveNeverReplaces() {
    TestEnvironment env;
    env.makeFile("\\a.txt", "a");
    env.makeFile("\\b.txt", "b");
    // Moving onto an existing name fails, and both files keep their content.
    QVERIFY(!DeviceFs::moveFile("\\a.txt", "\\b.txt"));
    QCOMPARE(contentOf(env.host("\\a.txt")), QByteArray("a"));
    QCOMPARE(contentOf(env.host("\\b.txt")), QByteArray("b"));
    QVERIFY(DeviceFs::moveFile("\\a.txt", "\\c.txt"));
    QVERIFY(!QFile::exists(env.host("\\a.txt")));
    QCOMPARE(contentOf(env.host("\\c.txt")), QByteArray("a"));
    env.makeFolder("\\D\\inner");
    // Folders move together with their contents.
    QVERIFY(DeviceFs::moveFile("\\D", "\\E"));
    QVERIFY(QFileInfo(env.host("\\E\\inner")).isDir());
}

void TestDeviceFs::foldersAndDeletion() {
    TestEnvironment env;
    QVERIFY(DeviceFs::createFolder("\\New"));
    // Creating an existing folder fails.
    QVERIFY(!DeviceFs::createFolder("\\New"));
    env.makeFile("\\New\\f.txt");
    // A non-empty folder is not removed, and deleteFile refuses a folder.
    QVERIFY(!DeviceFs::removeFolder("\\New"));
    QVERIFY(!DeviceFs::deleteFile("\\New"));
    QVERIFY(DeviceFs::deleteFile("\\New\\f.txt"));
    QVERIFY(DeviceFs::removeFolder("\\New"));
    // After removal the path reads as missing.
    QCOMPARE(DeviceFs::attributes("\\New"), INVALID_FILE_ATTRIBUTES);
}

void TestDeviceFs::spaceAndMemory() {
    TestEnvironment env;
    DeviceFs::VolumeSpace space;
    // The empty path is the root's volume; freeToCaller may be less than total but never more.
    QVERIFY(DeviceFs::volumeSpace("", space));
    QVERIFY(space.total > 0);
    QVERIFY(space.freeToCaller <= space.total);
    // A missing path has no volume to report.
    QVERIFY(!DeviceFs::volumeSpace("\\missing", space));
    DeviceFs::MemoryStatus memory;
    QVERIFY(DeviceFs::memoryStatus(memory));
    QVERIFY(memory.totalPhysical >= memory.availablePhysical);
    // memoryLoad is a percentage, so it stays within 0 to 100.
    QVERIFY(memory.memoryLoad <= 100);
}

QTEST_GUILESS_MAIN(TestDeviceFs)
#include "test_devicefs.moc"

void TestDeviceFs::everyListedNameLeadsToItsEntry_data() {
    QTest::addColumn<QByteArray>("hostName");
    // Rows are named by the name's bytes in hex, so undecodable bytes still give a printable row
    // name.
    for (const QByteArray& name : awkwardHostNames)
        QTest::newRow(name.toHex(' ').constData()) << name;
}

// Every awkward name exists at once, as a file in \Files and as a folder in
// \Folders (holding a file "content"), with "x/y.txt" as the trap for the
// name holding a backslash. Each entry's content is its own host name.
void TestDeviceFs::everyListedNameLeadsToItsEntry() {
    QFETCH(QByteArray, hostName);
    TestEnvironment env;
    const QByteArray root = QFile::encodeName(env.hostRoot());
    // Declared after env, so it runs before env is destroyed and removes the raw names first.
    const auto removeRaw = rawTreeRemover(root);
    env.makeFile("\\Files\\x\\y.txt", "trap");
    env.makeFolder("\\Folders");
    for (const QByteArray& name : awkwardHostNames) {
        writeRaw(root + "/Files/" + name, name);
        // mkdir must return 0, so each folder is created fresh beside the others.
        QCOMPARE(::mkdir((root + "/Folders/" + name).constData(), 0755), 0);
        writeRaw(root + "/Folders/" + name + "/content", name);
    }

    // Listed once each, under names that are all different.
    const QString name = HostEncoding::nameFromHost(hostName);
    const QStringList files = namesIn("\\Files");
    // There is one file per awkward name, plus the folder x that holds the trap.
    QCOMPARE(files.size(), awkwardHostNames.size() + 1);
    QCOMPARE(files.count(name), 1);
    // The set is as large as the list only if no two host names decoded to the same device name.
    QCOMPARE(QSet<QString>(files.begin(), files.end()).size(), files.size());

    // The file: its record, a copy of its bytes, and its path for Qt's classes.
    const QString file = "\\Files\\" + name;
    FindData data;
    QVERIFY(DeviceFs::findData(file, data));
    QCOMPARE(data.name, name);
    // sizeLow equals the host name's byte count because the file's content is that name.
    QCOMPARE(qsizetype(data.sizeLow), hostName.size());
    // The copy reads through the device name, so its bytes show which host file was opened.
    QVERIFY(DeviceFs::copyFile(file, "\\copy", false));
    QCOMPARE(contentOf(env.host("\\copy")), hostName);
    // Names Qt cannot represent exactly get no host QString, and this check is then skipped.
    if (const auto forQt = DevicePath::toHost(file))
        QCOMPARE(contentOf(*forQt), hostName);

    // The folder: entered, its entry read.
    const QString folder = "\\Folders\\" + name;
    QCOMPARE(namesIn("\\Folders").count(name), 1);
    QVERIFY(DeviceFs::attributes(folder) & FILE_ATTRIBUTE_DIRECTORY);
    QCOMPARE(namesIn(folder), QStringList({"content"}));
    // With the third argument false, this copy replaces the one made from the file above.
    QVERIFY(DeviceFs::copyFile(folder + "\\content", "\\copy", false));
    QCOMPARE(contentOf(env.host("\\copy")), hostName);

    // Changed through the same names: renamed, and deleted leaving the others.
    QVERIFY(DeviceFs::moveFile(file, file + ".moved"));
    QVERIFY(DeviceFs::deleteFile(file + ".moved"));
    // The renamed file is gone and x remains, so the count drops to the number of awkward names.
    QCOMPARE(namesIn("\\Files").size(), awkwardHostNames.size());
    QVERIFY(!namesIn("\\Files").contains(name));
    // The trap file is untouched, so neither the move nor the delete took the backslash name as a
    // path through x.
    QCOMPARE(contentOf(env.host("\\Files\\x\\y.txt")), QByteArray("trap"));
}

void TestDeviceFs::shortcutsKeepTheNamesTheyPointTo() {
    TestEnvironment env;
    const auto removeRaw = rawTreeRemover(QFile::encodeName(env.hostRoot()));
    // The target holds 0xF05C in a folder name and 0xDCE9 in a file name. These are units that
    // DevicePath's tests map to a host backslash and to a byte that is not UTF-8; the target
    // itself is never created.
    const QString named = "\\My" + units({0xF05C}) + "Files\\caf" + units({0xDCE9}) + ".txt";
    const QString shortcut = "\\caf" + units({0xDCE9}) + ".lnk";
    QVERIFY(ShortcutFile::create(shortcut, named));
    // An existing shortcut is not overwritten.
    QVERIFY(!ShortcutFile::create(shortcut, "\\other"));
    QCOMPARE(ShortcutFile::target(shortcut), std::optional<QString>(named));
    // The shortcut's host name keeps the raw byte, so nothing exists under the name that has
    // U+FFFD's bytes in its place.
    QCOMPARE(contentOf(env.hostRoot() + "/caf\xef\xbf\xbd.lnk"), QByteArray("<missing>"));
    // A target that could not be read back the same is not written.
    QVERIFY(!ShortcutFile::create("\\bad.lnk", "\\caf" + units({0xDCC3, 0xDCA9})));
    // The refused create leaves no file behind.
    QCOMPARE(DeviceFs::attributes("\\bad.lnk"), INVALID_FILE_ATTRIBUTES);
}
