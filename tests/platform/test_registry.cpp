/*
 * Tests a registry store kept in an SQLite file. They cover typed values and their sizes,
 * case-blind key and value names, key trees, transactions, the text export and import form, and
 * how the store treats files it did not make, files that are damaged, and files locked by another
 * process. Each test builds a fresh TestEnvironment and opens a Registry on its registryFile. The
 * helpers in the anonymous namespace stand in for other programs: they reach the same file through
 * their own sqlite3 connections, or, in ExclusiveLock, from a second thread. Text passes through
 * an in-memory QBuffer so the tests can compare it as strings.
 */
#include "common/appsettings.h"
#include "platform/registry.h"
#include "platform/regtext.h"
#include "testsupport/testenvironment.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTest>

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <future>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Returns nothing when the export reports failure, so callers can test the result as a flag and
// compare whole texts. The bytes are read as UTF-8.
std::optional<QString> exportText(Registry& registry, const QString& key) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!exportRegText(registry, key, buffer).ok)
        return std::nullopt;
    return QString::fromUtf8(buffer.data());
}

// The bytes reach importRegText untouched. Recognising the byte-order mark and the encoding is
// left to the importer.
RegImportResult importText(Registry& registry, const QByteArray& text) {
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    return importRegText(registry, buffer);
}

// Returns an empty array when the file cannot be opened, so two missing files compare equal. A
// SHA-256 of the whole file shows whether the Registry wrote even one byte to it.
QByteArray checksum(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&in);
    return hash.result();
}

// Runs SQL on a database file through a connection of its own, as another
// program would.
bool runSql(const QString& file, const char* sql) {
    // db starts as null so that sqlite3_close, a no-op on null in SQLite, is safe on every path.
    // When the open fails, the && skips the exec.
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(QFile::encodeName(file).constData(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

std::int64_t numberFrom(const QString& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    std::int64_t number = -1;
    if (sqlite3_open(QFile::encodeName(file).constData(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        number = sqlite3_column_int64(stmt, 0);
    // sqlite3_finalize and sqlite3_close both accept null, so cleanup runs the same way whether or
    // not the earlier steps succeeded.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return number;
}

// The tables as the program made them before its files were marked.
const char* const unmarkedLayout =
    "CREATE TABLE keys(id INTEGER PRIMARY KEY,"
    " parent INTEGER REFERENCES keys(id) ON DELETE CASCADE,"
    " name TEXT NOT NULL, fold TEXT NOT NULL, UNIQUE(parent, fold));"
    "CREATE TABLE vals(key INTEGER NOT NULL REFERENCES keys(id)"
    " ON DELETE CASCADE, name TEXT NOT NULL, fold TEXT NOT NULL,"
    " type INTEGER NOT NULL, data BLOB NOT NULL, PRIMARY KEY(key, fold));"
    "INSERT INTO keys(id, parent, name, fold) VALUES"
    " (1, NULL, 'HKEY_CLASSES_ROOT', 'hkey_classes_root'),"
    " (2, NULL, 'HKEY_CURRENT_USER', 'hkey_current_user'),"
    " (3, NULL, 'HKEY_LOCAL_MACHINE', 'hkey_local_machine');";

// Another process's exclusive lock on a database file, taken before the
// constructor returns and held until released or until `hold` has passed.
class ExclusiveLock {
public:
    // The constructor blocks on the promise until the thread has tried BEGIN EXCLUSIVE. taken()
    // therefore reports a settled result, and the lock, if taken, is already held when the test
    // goes on.
    ExclusiveLock(const QString& file, std::chrono::milliseconds hold) {
        std::promise<bool> taken;
        std::future<bool> isTaken = taken.get_future();
        // The promise is moved into the lambda because a std::promise cannot be copied. mutable is
        // needed so that set_value can be called on the captured promise.
        m_thread = std::thread([this, file, hold, taken = std::move(taken)]() mutable {
            sqlite3* db = nullptr;
            sqlite3_open(QFile::encodeName(file).constData(), &db);
            const bool locked =
                sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
            taken.set_value(locked);
            // Waits until release() sets m_release or until hold runs out. If the time runs out
            // first, the lock is dropped on its own, though the thread still has to be joined.
            m_release.get_future().wait_for(hold);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        });
        // get() waits for set_value in the thread. This is the ordering that lets lockHeldAtStart
        // and lockHeldLonger trust that the file is locked right away.
        m_taken = isTaken.get();
    }
    // Releasing in the destructor means a test that fails early does not leave the thread waiting
    // out a full minute.
    ~ExclusiveLock() { release(); }

    bool taken() const { return m_taken; }
    // The joinable check makes a second call return at once. This matters because
    // lockHeldLongerIsTriedAgainLater releases by hand and the destructor releases again, and
    // setting the promise twice would throw.
    void release() {
        if (!m_thread.joinable())
            return;
        m_release.set_value();
        m_thread.join();
    }

private:
    // m_release is declared before m_thread, so it exists before the thread that reads it starts.
    std::promise<void> m_release;
    std::thread m_thread;
    bool m_taken = false;
};

// Whether a reader that does not wait finds the file locked.
bool isLocked(const QString& file) {
    // A new connection has no busy timeout, so a lock held elsewhere shows at once as SQLITE_BUSY
    // rather than as a wait.
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    const int rc =
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc == SQLITE_BUSY;
}

} // namespace

// Every test works on its own temporary file, so no state carries from one test to the next.
class TestRegistry : public QObject {
    Q_OBJECT

private slots:
    void valuesRoundTripWithTheirSizes_data();
    void valuesRoundTripWithTheirSizes();
    void tooSmallBufferFailsAndTellsTheSize();
    void namesCompareWithoutCase();
    void subkeysEnumerateInNameOrder();
    void deleteKeyRemovesItsTreeOnly();
    void valuesSurviveReopening();
    void failedTransactionLeavesNothing();
    void corruptOrUnreadableDatabaseFailsEveryCall_data();
    void corruptOrUnreadableDatabaseFailsEveryCall();
    void killedWriterLeavesOldOrNewValue();
    void textFormRoundTrips();
    void textImportAppliesEveryForm();
    void textImportIsAllOrNothing();
    void exportOfMissingKeyFails();
    void foreignDatabaseIsLeftUntouched_data();
    void foreignDatabaseIsLeftUntouched();
    void foreignDatabaseWithAnUnsavedLogIsLeftUntouched();
    void unmarkedDatabaseOfOursIsKeptAndMarked();
    void lockHeldAtStartIsWaitedFor();
    void lockHeldLongerIsTriedAgainLater();
    void keyTreeOfAnyDepthIsDeletedWhole_data();
    void keyTreeOfAnyDepthIsDeletedWhole();
    void commentNeverContinues();
    void importFailsWholeAtALineItCannotApply_data();
    void importFailsWholeAtALineItCannotApply();
    void importReadsEachEncoding_data();
    void importReadsEachEncoding();
    void stringsThatAreNotTextRoundTripAsBytes_data();
    void stringsThatAreNotTextRoundTripAsBytes();
};

// Sizes are in bytes. "\\My Documents" has 13 characters plus a terminator, which is 14 UTF-16
// units or 28 bytes. The empty string keeps only its 2-byte terminator. An empty binary value is 0
// bytes.
void TestRegistry::valuesRoundTripWithTheirSizes_data() {
    QTest::addColumn<uint>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<uint>("size");
    QTest::newRow("string") << uint(REG_SZ) << Registry::encodeString("\\My Documents") << 28u;
    QTest::newRow("empty string") << uint(REG_SZ) << Registry::encodeString(QString()) << 2u;
    QTest::newRow("dword") << uint(REG_DWORD) << Registry::encodeDword(0xC8) << 4u;
    QTest::newRow("88-byte block") << uint(REG_BINARY) << QByteArray(88, '\x07') << 88u;
    QTest::newRow("empty binary") << uint(REG_BINARY) << QByteArray() << 0u;
}

void TestRegistry::valuesRoundTripWithTheirSizes() {
    QFETCH(uint, type);
    QFETCH(QByteArray, data);
    QFETCH(uint, size);
    TestEnvironment env;
    Registry registry(env.registryFile());
    const auto key = registry.createKey(RegRoot::CurrentUser, "Software\\Test");
    QVERIFY(key);
    // A default value, the one with an empty name, is written next to it to check that the two
    // names stay apart.
    QVERIFY(registry.writeValue(*key, "Value", type, data));
    QVERIFY(registry.writeValue(*key, QString(), REG_SZ, Registry::encodeString("default")));

    // 520 bytes is enough for every row, so each read should return Ok with the exact size stored.
    const RegRead read = registry.readValue(*key, "Value", 520);
    QCOMPARE(read.status, RegRead::Ok);
    QCOMPARE(read.type, type);
    QCOMPARE(read.size, size);
    QCOMPARE(read.data, data);
    QCOMPARE(registry.readString(*key, QString(), 260), QString("default"));
}

void TestRegistry::tooSmallBufferFailsAndTellsTheSize() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    const auto key = registry.createKey(RegRoot::CurrentUser, "Software\\Test");
    QVERIFY(registry.writeValue(*key, "Block", REG_BINARY, QByteArray(100, 'x')));

    // An 88-byte buffer is too small for 100 bytes. The read gives MoreData with the real size,
    // 100, and no partial data.
    const RegRead small = registry.readValue(*key, "Block", 88);
    QCOMPARE(small.status, RegRead::MoreData);
    QCOMPARE(small.size, 100u);
    QVERIFY(small.data.isEmpty());
    QCOMPARE(registry.readValue(*key, "Block", 100).status, RegRead::Ok);
    QCOMPARE(registry.readValue(*key, "Missing", 100).status, RegRead::NotFound);
    // A string that does not fit its field with the terminator is not read.
    registry.writeString(*key, "Name", QString(10, 'a'));
    // The limit counts the terminator. Ten characters need a field of 11, so a limit of 10 gives
    // nothing back.
    QVERIFY(!registry.readString(*key, "Name", 10));
    QCOMPARE(registry.readString(*key, "Name", 11), QString(10, 'a'));
}

void TestRegistry::namesCompareWithoutCase() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    const auto key = registry.createKey(RegRoot::CurrentUser, "Software\\Marrowby");
    QVERIFY(key);
    // The path is opened with different case throughout and must land on the same key id.
    const auto same = registry.openKey(RegRoot::CurrentUser, "SOFTWARE\\marrowby");
    QVERIFY(same);
    QCOMPARE(same->id, key->id);

    registry.writeDword(*key, "TreeViewWidth", 200);
    // Writing with another case replaces the value rather than adding one. The count stays 1, and
    // the stored name keeps its first spelling.
    registry.writeDword(*key, "TREEVIEWWIDTH", 150);
    QCOMPARE(registry.readDword(*key, "treeviewwidth"), 150u);
    QCOMPARE(registry.values(*key)->size(), 1);
    QCOMPARE(registry.values(*key)->first().name, QString("TreeViewWidth"));
    // Other roots are other trees.
    QVERIFY(!registry.openKey(RegRoot::LocalMachine, "Software\\Marrowby"));
}

void TestRegistry::subkeysEnumerateInNameOrder() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    for (const char* name : {"zip", "Beta", "alpha", "Gamma"})
        registry.createKey(RegRoot::ClassesRoot, QString("Parent\\") + name);
    const auto parent = registry.openKey(RegRoot::ClassesRoot, "Parent");
    QStringList names;
    // The loop variable is declared in the condition, so the loop stops at the first index that
    // yields no name. The expected order is alphabetical without regard to case: alpha, Beta,
    // Gamma, zip.
    for (int index = 0; const auto name = registry.enumSubKey(*parent, index); ++index)
        names.append(*name);
    QCOMPARE(names, QStringList({"alpha", "Beta", "Gamma", "zip"}));
    // A negative index yields nothing and does not wrap around.
    QVERIFY(!registry.enumSubKey(*parent, -1));
}

void TestRegistry::deleteKeyRemovesItsTreeOnly() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    const auto deep = registry.createKey(RegRoot::ClassesRoot, "A\\B\\C");
    registry.writeDword(*deep, "V", 1);
    // "A\\BC" shares the text prefix "A\\B". It must survive, which shows the delete matches whole
    // path parts and not string prefixes.
    const auto sibling = registry.createKey(RegRoot::ClassesRoot, "A\\BC");
    registry.writeDword(*sibling, "V", 2);

    // The lower-case path shows that delete also matches names without regard to case.
    QVERIFY(registry.deleteKey(RegRoot::ClassesRoot, "a\\b"));
    QVERIFY(!registry.openKey(RegRoot::ClassesRoot, "A\\B"));
    QVERIFY(!registry.openKey(RegRoot::ClassesRoot, "A\\B\\C"));
    QCOMPARE(registry.readDword(*sibling, "V"), 2u);
    QVERIFY(registry.openKey(RegRoot::ClassesRoot, "A"));
    // Values of a deleted key are gone and cannot be written any more.
    QVERIFY(!registry.readDword(*deep, "V"));
    QVERIFY(!registry.writeDword(*deep, "V", 3));
    // A second delete of the same path fails, and so does a delete of an empty path.
    QVERIFY(!registry.deleteKey(RegRoot::ClassesRoot, "A\\B"));
    QVERIFY(!registry.deleteKey(RegRoot::ClassesRoot, QString()));
}

void TestRegistry::valuesSurviveReopening() {
    TestEnvironment env;
    {
        // The inner scope destroys this Registry before the file is reopened, so the read goes
        // through a new connection.
        Registry registry(env.registryFile());
        registry.writeString(*registry.createKey(RegRoot::CurrentUser, "K"), "S", "kept");
    }
    Registry again(env.registryFile());
    QCOMPARE(again.readString(*again.openKey(RegRoot::CurrentUser, "K"), "S", 260),
             QString("kept"));
}

void TestRegistry::failedTransactionLeavesNothing() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    const auto key = registry.createKey(RegRoot::CurrentUser, "K");
    registry.writeDword(*key, "V", 1);
    // The lambda returns false, so the value change to 2 and the new subkey are both undone.
    const bool committed = registry.transaction([&] {
        registry.writeDword(*key, "V", 2);
        registry.createKey(RegRoot::CurrentUser, "K\\Sub");
        return false;
    });
    QVERIFY(!committed);
    QCOMPARE(registry.readDword(*key, "V"), 1u);
    QVERIFY(!registry.openKey(RegRoot::CurrentUser, "K\\Sub"));
}

void TestRegistry::corruptOrUnreadableDatabaseFailsEveryCall_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("asFolder");
    // Three ways a file can fail to open: text that is not a database, a header cut off after the
    // 16-byte SQLite magic, and a folder at the file's path.
    QTest::newRow("garbage") << QByteArray("this is not a database, only text\n").repeated(200)
                             << false;
    QTest::newRow("truncated header") << QByteArray("SQLite format 3\0", 16) << false;
    QTest::newRow("a folder") << QByteArray() << true;
}

void TestRegistry::corruptOrUnreadableDatabaseFailsEveryCall() {
    QFETCH(QByteArray, content);
    QFETCH(bool, asFolder);
    TestEnvironment env;
    const QString file = env.registryFile();
    if (asFolder) {
        QVERIFY(QDir().mkpath(file));
    } else {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    Registry registry(file);
    QVERIFY(!registry.isUsable());
    QVERIFY(!registry.createKey(RegRoot::CurrentUser, "K"));
    QVERIFY(!registry.openKey(RegRoot::CurrentUser, QString()));
    // RegKey{2} is the id the unmarked layout gives to HKEY_CURRENT_USER. Using a raw handle
    // checks that calls fail even when no openKey has succeeded.
    QCOMPARE(registry.readValue(RegKey{2}, "V", 4).status, RegRead::Failed);
    QVERIFY(!registry.writeDword(RegKey{2}, "V", 1));
    QVERIFY(!registry.enumSubKey(RegKey{2}, 0));
    QVERIFY(!registry.deleteKey(RegRoot::CurrentUser, "K"));
    QVERIFY(!exportText(registry, QString()));
    // A folder has no content to compare. For the other rows the bytes on disk must be exactly
    // what the test wrote.
    if (!asFolder) {
        // The user's file is left as it was.
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QCOMPARE(in.readAll(), content);
    }
}

// The first value is a 4096-byte block, so a torn write would show as a block whose bytes are not
// all the same.
void TestRegistry::killedWriterLeavesOldOrNewValue() {
    TestEnvironment env;
    {
        Registry registry(env.registryFile());
        registry.writeValue(*registry.createKey(RegRoot::CurrentUser, "K"), "V", REG_BINARY,
                            QByteArray(4096, char(0)));
    }
    const pid_t child = fork();
    QVERIFY(child >= 0);
    // The child loops forever and never returns into the test. Each round fills the block with
    // round % 251, so consecutive blocks always differ.
    if (child == 0) {
        Registry registry(env.registryFile());
        const auto key = registry.openKey(RegRoot::CurrentUser, "K");
        for (int round = 1;; ++round)
            registry.writeValue(*key, "V", REG_BINARY, QByteArray(4096, char(round % 251)));
    }
    // The child writes for about 300 ms and is then killed with SIGKILL, wherever it is in a
    // write. waitpid reaps it so the file is no longer in use.
    QTest::qWait(300);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    Registry registry(env.registryFile());
    QVERIFY(registry.isUsable());
    const RegRead read =
        registry.readValue(*registry.openKey(RegRoot::CurrentUser, "K"), "V", 4096);
    QCOMPARE(read.status, RegRead::Ok);
    // Whether the old block or a newer one survived, every byte must equal the first.
    QCOMPARE(read.data, QByteArray(4096, read.data.at(0)));
}

void TestRegistry::textFormRoundTrips() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    const auto key =
        registry.createKey(RegRoot::CurrentUser, "Software\\Marrowby\\Tolvane+\\Settings");
    registry.writeDword(*key, "TreeViewWidth", 200);
    registry.writeString(*key, "FavoritesPath", "\\Windows\\Favorites \"quoted\"");
    registry.writeValue(*key, "ListView", REG_BINARY, QByteArray(88, '\x01'));
    // "Odd" is a string with no terminator and "Short" is a 1-byte dword. Neither has the usual
    // shape, yet both must export and import back byte for byte.
    registry.writeValue(*key, "Odd", REG_SZ, QByteArray("a\0b\0", 4)); // no terminator
    registry.writeValue(*key, "Short", REG_DWORD, QByteArray("\x05", 1));
    registry.writeString(*registry.createKey(RegRoot::ClassesRoot, ".txt"), QString(), "txtfile");
    registry.createKey(RegRoot::LocalMachine, "Comm\\Redir");

    const auto text = exportText(registry, QString());
    QVERIFY(text);
    // The export writes key paths in brackets. Backslashes and quotes inside strings are escaped,
    // the default value appears as @, and dword values are in lower-case hex (200 is 000000c8).
    QVERIFY(text->contains("[HKEY_CURRENT_USER\\Software\\Marrowby\\Tolvane+\\Settings]\n"));
    QVERIFY(text->contains("\"TreeViewWidth\"=dword:000000c8\n"));
    QVERIFY(text->contains("\"FavoritesPath\"=\"\\\\Windows\\\\Favorites \\\"quoted\\\"\"\n"));
    QVERIFY(text->contains("[HKEY_CLASSES_ROOT\\.txt]\n@=\"txtfile\"\n"));
    QVERIFY(text->contains("\"ListView\"=hex:01,01"));

    TestEnvironment other;
    Registry copy(other.registryFile());
    const RegImportResult result = importText(copy, text->toUtf8());
    QVERIFY2(result.ok, qPrintable(result.error));
    // Importing the text into an empty registry and exporting again must give the identical text,
    // so every form written is one the importer reads.
    QCOMPARE(exportText(copy, QString()), text);
    // The root can be given as "hkcu" in any case. Only TreeViewWidth comes out in dword: form,
    // because the 1-byte "Short" does not.
    QCOMPARE(exportText(copy, "hkcu\\software\\marrowby")->count("dword:"), 1);
}

void TestRegistry::textImportAppliesEveryForm() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    registry.writeDword(*registry.createKey(RegRoot::CurrentUser, "Gone\\Sub"), "V", 1);
    // Covers CR LF line ends, a comment, a hex list continued with a trailing backslash, removing
    // a value with =- right after setting it, the default value via @, and deletes of a value and
    // a key that never existed, which must not fail the import.
    const QString text = "Windows Registry Editor Version 5.00\r\n"
                         "; a comment\r\n"
                         "[HKEY_CURRENT_USER\\K]\r\n"
                         "\"Blob\"=hex:01,02,\\\r\n"
                         "  03\r\n"
                         "\"Num\"=dword:0000000c\r\n"
                         "\"Temp\"=\"x\"\r\n"
                         "\"Temp\"=-\r\n"
                         "@=\"default\"\r\n"
                         "\"NeverThere\"=-\r\n"
                         "[-HKEY_CURRENT_USER\\Gone]\r\n"
                         "[-HKEY_CURRENT_USER\\NeverThere]\r\n";
    QVERIFY(importText(registry, text.toUtf8()).ok);
    const auto key = registry.openKey(RegRoot::CurrentUser, "K");
    QCOMPARE(registry.readValue(*key, "Blob", 16).data, QByteArray("\x01\x02\x03"));
    QCOMPARE(registry.readDword(*key, "Num"), 12u);
    QCOMPARE(registry.readValue(*key, "Temp", 16).status, RegRead::NotFound);
    QCOMPARE(registry.readString(*key, QString(), 260), QString("default"));
    QVERIFY(!registry.openKey(RegRoot::CurrentUser, "Gone"));
}

void TestRegistry::textImportIsAllOrNothing() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    const RegImportResult result = importText(registry, "[HKEY_CURRENT_USER\\K]\n"
                                                        "\"Good\"=dword:00000001\n"
                                                        "\"Bad\"=dword:xyz\n");
    QVERIFY(!result.ok);
    QCOMPARE(result.line, 3);
    QVERIFY(!registry.openKey(RegRoot::CurrentUser, "K"));
    // An unknown root fails, and so does a value line that comes before any key line.
    QVERIFY(!importText(registry, "[HKEY_NOWHERE\\K]\n").ok);
    QVERIFY(!importText(registry, "\"Orphan\"=dword:00000001\n").ok);
}

void TestRegistry::exportOfMissingKeyFails() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    QVERIFY(!exportText(registry, "HKEY_CURRENT_USER\\Nothing"));
    QVERIFY(!exportText(registry, "HKEY_NOWHERE"));
}

// Each row builds a database another program could own. The constructor must refuse it, and its
// message must carry the given reason.
void TestRegistry::foreignDatabaseIsLeftUntouched_data() {
    QTest::addColumn<QByteArray>("sql");
    QTest::addColumn<QString>("reason");
    const QByteArray unmarked(unmarkedLayout);
    QTest::newRow("another program's tables")
        << QByteArray("CREATE TABLE notes(text); INSERT INTO notes VALUES ('keep me');")
        << "another program's";
    // Our tables carrying an application_id other than ours count as another program's.
    QTest::newRow("another program's mark on our tables")
        << unmarked + "PRAGMA application_id = 305419896;"
        << "another program's";
    QTest::newRow("our tables and one more") << unmarked + "CREATE TABLE extra(x);"
                                             << "another program's";
    // A database whose only table was created and dropped counts as another program's, not as an
    // empty file.
    QTest::newRow("an emptied database")
        << QByteArray("CREATE TABLE t(x); DROP TABLE t;") << "another program's";
    // 1416588406 is our mark in these rows. With a different user_version, or with tables other
    // than ours, the file counts as another version.
    QTest::newRow("our mark, another version")
        << unmarked + "PRAGMA application_id = 1416588406; PRAGMA user_version = 2;"
        << "another version";
    QTest::newRow("our mark, other tables")
        << QByteArray("CREATE TABLE keys(id); PRAGMA application_id = 1416588406;"
                      " PRAGMA user_version = 1;")
        << "another version";
}

void TestRegistry::foreignDatabaseIsLeftUntouched() {
    QFETCH(QByteArray, sql);
    QFETCH(QString, reason);
    TestEnvironment env;
    const QString file = env.registryFile();
    QVERIFY(runSql(file, sql.constData()));
    const QByteArray before = checksum(file);

    QStringList messages;
    {
        // Every failure message passes through this callback, which lets the test count them.
        Registry registry(file, [&](const QString& message) { messages.append(message); });
        QVERIFY(!registry.isUsable());
        QVERIFY(!registry.createKey(RegRoot::CurrentUser, SettingsKeys::settings));
        QVERIFY(!registry.writeDword(RegKey{2}, "V", 1));
        // Even an empty transaction must fail, so that it cannot leave a journal behind.
        QVERIFY(!registry.transaction([] { return true; }));
    }
    QCOMPARE(checksum(file), before);
    // No rollback journal may be left beside the file, just as its checksum must not change.
    QVERIFY(!QFile::exists(file + "-journal"));
    // Named once, with the file and the reason.
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].contains(file) && messages[0].contains(reason), qPrintable(messages[0]));
}

void TestRegistry::foreignDatabaseWithAnUnsavedLogIsLeftUntouched() {
    TestEnvironment env;
    const QString file = env.registryFile();
    // A writer that died with its last change only in the log: opening the
    // file for writing would fold the log into it.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(file).constData(), &db);
        sqlite3_exec(db,
                     "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                     " CREATE TABLE notes(text); INSERT INTO notes VALUES ('in the log only');",
                     nullptr, nullptr, nullptr);
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    // Confirms the child really left a non-empty log before the Registry is opened.
    QVERIFY(QFileInfo(file + "-wal").size() > 0);
    const QByteArray database = checksum(file);
    const QByteArray log = checksum(file + "-wal");

    QStringList messages;
    {
        Registry registry(file, [&](const QString& message) { messages.append(message); });
        QVERIFY(!registry.isUsable());
    }
    // Both the database and its log must keep their checksums, so the Registry did not fold the
    // log into the file.
    QCOMPARE(checksum(file), database);
    QCOMPARE(checksum(file + "-wal"), log);
    QCOMPARE(messages.size(), 1);
}

void TestRegistry::unmarkedDatabaseOfOursIsKeptAndMarked() {
    TestEnvironment env;
    const QString file = env.registryFile();
    QVERIFY(runSql(file, unmarkedLayout));
    // x'2c010000' is little-endian 300: 0x2c + 0x01 × 256.
    QVERIFY(runSql(file, "INSERT INTO keys(id, parent, name, fold) VALUES (10, 2, 'K', 'k');"
                         "INSERT INTO vals VALUES (10, 'Width', 'width', 4, x'2c010000');"));
    // The unmarked layout has no application_id yet, so it reads as 0.
    QCOMPARE(numberFrom(file, "PRAGMA application_id"), 0);

    QStringList messages;
    {
        Registry registry(file, [&](const QString& message) { messages.append(message); });
        QVERIFY(registry.isUsable());
        // "k" and "WIDTH" are looked up without regard to case against the stored 'K' and 'Width'.
        QCOMPARE(registry.readDword(*registry.openKey(RegRoot::CurrentUser, "k"), "WIDTH"), 300u);
    }
    QVERIFY(messages.isEmpty());
    // Opening a file with our layout marks it quietly with no message. 0x546F6C76 is the same
    // number as 1416588406 in the data rows, and user_version becomes 1.
    QCOMPARE(numberFrom(file, "PRAGMA application_id"), 0x546F6C76);
    QCOMPARE(numberFrom(file, "PRAGMA user_version"), 1);
    Registry again(file);
    QCOMPARE(again.readDword(*again.openKey(RegRoot::CurrentUser, "K"), "Width"), 300u);
}

void TestRegistry::lockHeldAtStartIsWaitedFor() {
    TestEnvironment env;
    const QString file = env.registryFile();
    {
        Registry registry(file);
        AppSettings stored;
        stored.TreeViewWidth = 321;
        saveAppSettings(registry, stored);
    }
    // The lock lasts 3 seconds. The Registry is expected to wait it out, so loading and saving
    // succeed and no message is reported.
    ExclusiveLock lock(file, std::chrono::seconds(3));
    QVERIFY(lock.taken());
    QVERIFY(isLocked(file));

    QStringList messages;
    Registry registry(file, [&](const QString& message) { messages.append(message); });
    AppSettings settings;
    loadAppSettings(registry, settings);
    QCOMPARE(settings.TreeViewWidth, 321);
    settings.TreeViewHeight = 77;
    saveAppSettings(registry, settings);
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));

    Registry again(file);
    AppSettings reloaded;
    loadAppSettings(again, reloaded);
    QCOMPARE(reloaded.TreeViewHeight, 77);
}

void TestRegistry::lockHeldLongerIsTriedAgainLater() {
    TestEnvironment env;
    const QString file = env.registryFile();
    {
        Registry registry(file);
        registry.writeDword(*registry.createKey(RegRoot::CurrentUser, "K"), "V", 5);
    }
    // The lock lasts a minute, longer than the Registry waits at start. The constructor therefore
    // reports one message that mentions "locked".
    ExclusiveLock lock(file, std::chrono::minutes(1));
    QVERIFY(lock.taken());
    QStringList messages;
    Registry registry(file, [&](const QString& message) { messages.append(message); });
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].contains("locked"), qPrintable(messages[0]));

    // Once the lock is released, the same Registry becomes usable on its next call without a
    // second message, so the open is tried again later.
    lock.release();
    QVERIFY(registry.isUsable());
    QCOMPARE(registry.readDword(*registry.openKey(RegRoot::CurrentUser, "K"), "V"), 5u);
    QCOMPARE(messages.size(), 1);
}

void TestRegistry::keyTreeOfAnyDepthIsDeletedWhole_data() {
    QTest::addColumn<bool>("byImport");
    QTest::newRow("delete key") << false;
    QTest::newRow("import") << true;
}

void TestRegistry::keyTreeOfAnyDepthIsDeletedWhole() {
    QFETCH(bool, byImport);
    TestEnvironment env;
    const QString file = env.registryFile();
    Registry registry(file);
    const auto kept = registry.createKey(RegRoot::CurrentUser, "Kept");
    registry.writeDword(*kept, "V", 1);
    QString path = "Deep";
    // Deep plus 1099 more levels gives 1100 keys. With the 3 roots, Kept and Deep\Wide, the keys
    // table holds 3 + 1 + 1100 + 1 rows.
    for (int level = 1; level < 1100; ++level)
        path += (level % 2 ? "\\a" : "\\B");
    QVERIFY(registry.createKey(RegRoot::CurrentUser, path));
    // Values along the way, down to the deepest key.
    for (qsizetype end = path.indexOf('\\'); end >= 0; end = path.indexOf('\\', end + 200))
        registry.writeDword(*registry.openKey(RegRoot::CurrentUser, path.left(end)), "V", 2);
    registry.writeDword(*registry.openKey(RegRoot::CurrentUser, path), "V", 2);
    registry.createKey(RegRoot::CurrentUser, "Deep\\Wide");
    QCOMPARE(numberFrom(file, "SELECT count(*) FROM keys"), 3 + 1 + 1100 + 1);

    if (byImport)
        QVERIFY(importText(registry, "[-HKEY_CURRENT_USER\\Deep]\n").ok);
    else
        QVERIFY(registry.deleteKey(RegRoot::CurrentUser, "deep"));
    // After the delete only the 3 roots and Kept remain, and Kept's V is the only value left.
    QCOMPARE(numberFrom(file, "SELECT count(*) FROM keys"), 3 + 1);
    QCOMPARE(numberFrom(file, "SELECT count(*) FROM vals"), 1);
    QCOMPARE(registry.readDword(*kept, "V"), 1u);
}

void TestRegistry::commentNeverContinues() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    // The comment line ends in a backslash. It must not join the next line, so "Next" is still
    // read as a value.
    const RegImportResult result = importText(registry, "[HKEY_CURRENT_USER\\K]\n"
                                                        "; a folder such as C:\\\n"
                                                        "\"Next\"=dword:00000001\n");
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(registry.readDword(*registry.openKey(RegRoot::CurrentUser, "K"), "Next"), 1u);
}

void TestRegistry::importFailsWholeAtALineItCannotApply_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    // Each text first changes something, so that a partial import would show.
    const QByteArray changes = "[-HKEY_CURRENT_USER\\Old]\n"
                               "[HKEY_CURRENT_USER\\New]\n"
                               "\"A\"=dword:00000001\n";
    QTest::newRow("bad number") << changes + "\"B\"=dword:xyz\n" << 4;
    QTest::newRow("a root deleted") << changes + "[-HKEY_CURRENT_USER]\n" << 4;
    QTest::newRow("not UTF-8") << changes + "\"B\"=\"caf\xe9\"\n" << 4;
    QTest::newRow("a line of nothing known") << changes + "\n# note\n" << 5;
    // A hex continuation that runs into a comment line fails at the continued line, 5.
    QTest::newRow("hex continued into a comment") << changes + "\"B\"=hex:01,\\\n; x\n" << 5;
    QTest::newRow("bad hex after a continuation") << changes + "\"B\"=hex:01,\\\n  02,1x\n" << 5;
    QTest::newRow("text after a key name") << changes + "[HKEY_CURRENT_USER\\X] x\n" << 4;
    QTest::newRow("a string cut at the end") << changes + "\"B\"=\"open\\\n\"x\"=-\n" << 4;
}

void TestRegistry::importFailsWholeAtALineItCannotApply() {
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    TestEnvironment env;
    Registry registry(env.registryFile());
    registry.writeDword(*registry.createKey(RegRoot::CurrentUser, "Old"), "V", 1);
    const auto before = exportText(registry, QString());

    const RegImportResult result = importText(registry, text);
    QVERIFY(!result.ok);
    QCOMPARE(result.line, line);
    QVERIFY(!result.error.isEmpty());
    // The whole export must match the one taken before, so the delete of Old and the creation of
    // New were both rolled back.
    QCOMPARE(exportText(registry, QString()), before);
}

void TestRegistry::importReadsEachEncoding_data() {
    QTest::addColumn<QByteArray>("text");
    // The key name and string hold non-ASCII characters, one of them outside the Basic
    // Multilingual Plane, and the hex list is continued.
    const QString text = QString::fromUtf8("[HKEY_CURRENT_USER\\K\xc3\xa9]\n"
                                           "\"Name\"=\"caf\xc3\xa9 \xf0\x9f\x98\x80\"\n"
                                           "\"Blob\"=hex:01,\\\n  02\n");
    QTest::newRow("UTF-8") << text.toUtf8();
    QTest::newRow("UTF-8, byte-order mark, CR LF")
        << "\xef\xbb\xbf" + QString(text).replace("\n", "\r\n").toUtf8();
    auto utf16 = [&](QStringConverter::Encoding encoding) {
        // WriteBom puts a byte-order mark before the UTF-16 text in either byte order.
        QStringEncoder encode(encoding, QStringEncoder::Flag::WriteBom);
        return QByteArray(encode(text));
    };
    QTest::newRow("UTF-16LE") << utf16(QStringConverter::Utf16LE);
    QTest::newRow("UTF-16BE") << utf16(QStringConverter::Utf16BE);
}

void TestRegistry::importReadsEachEncoding() {
    QFETCH(QByteArray, text);
    TestEnvironment env;
    Registry registry(env.registryFile());
    const RegImportResult result = importText(registry, text);
    QVERIFY2(result.ok, qPrintable(QString("%1: %2").arg(result.line).arg(result.error)));
    const auto key = registry.openKey(RegRoot::CurrentUser, QString::fromUtf8("K\xc3\xa9"));
    QVERIFY(key);
    QCOMPARE(registry.readString(*key, "Name", 260),
             QString::fromUtf8("caf\xc3\xa9 \xf0\x9f\x98\x80"));
    QCOMPARE(registry.readValue(*key, "Blob", 16).data, QByteArray("\x01\x02"));
}

void TestRegistry::stringsThatAreNotTextRoundTripAsBytes_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("asText");
    // Each row is UTF-16LE bytes with a surrogate that does not form a valid character, and one
    // row has no terminator. Only the last row holds a valid pair.
    QTest::newRow("lone high surrogate") << QByteArray("A\0\0\xd8\0\0", 6) << false;
    QTest::newRow("lone high surrogate, no terminator") << QByteArray("A\0\0\xd8", 4) << false;
    QTest::newRow("lone low surrogate") << QByteArray("c\0\x80\xdc\0\0", 6) << false;
    QTest::newRow("pair in the wrong order") << QByteArray("\0\xdc\0\xd8\0\0", 6) << false;
    QTest::newRow("surrogate pair") << QByteArray("=\xd8\0\xde\0\0", 6) << true;
}

void TestRegistry::stringsThatAreNotTextRoundTripAsBytes() {
    QFETCH(QByteArray, data);
    QFETCH(bool, asText);
    TestEnvironment env;
    Registry registry(env.registryFile());
    registry.writeValue(*registry.createKey(RegRoot::CurrentUser, "K"), "S", REG_SZ, data);
    const auto text = exportText(registry, "HKEY_CURRENT_USER\\K");
    QVERIFY(text);
    // Strings that are not valid text are exported in the hex(1) form. The valid pair is exported
    // as a quoted string.
    QCOMPARE(text->contains("\"S\"=hex(1):"), !asText);

    TestEnvironment other;
    Registry copy(other.registryFile());
    QVERIFY(importText(copy, text->toUtf8()).ok);
    const RegRead read = copy.readValue(*copy.openKey(RegRoot::CurrentUser, "K"), "S", 64);
    QCOMPARE(read.type, uint(REG_SZ));
    // After import the value keeps type REG_SZ and exactly the original bytes, terminator or not.
    QCOMPARE(read.data, data);
}

QTEST_GUILESS_MAIN(TestRegistry)
#include "test_registry.moc"
