#include "platform/registry.h"
#include "platform/regtext.h"
#include "testsupport/testenvironment.h"

#include <QFile>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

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
};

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
    QVERIFY(registry.writeValue(*key, "Value", type, data));
    QVERIFY(registry.writeValue(*key, QString(), REG_SZ, Registry::encodeString("default")));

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

    const RegRead small = registry.readValue(*key, "Block", 88);
    QCOMPARE(small.status, RegRead::MoreData);
    QCOMPARE(small.size, 100u);
    QVERIFY(small.data.isEmpty());
    QCOMPARE(registry.readValue(*key, "Block", 100).status, RegRead::Ok);
    QCOMPARE(registry.readValue(*key, "Missing", 100).status, RegRead::NotFound);
    // A string that does not fit its field with the terminator is not read.
    registry.writeString(*key, "Name", QString(10, 'a'));
    QVERIFY(!registry.readString(*key, "Name", 10));
    QCOMPARE(registry.readString(*key, "Name", 11), QString(10, 'a'));
}

void TestRegistry::namesCompareWithoutCase() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    const auto key = registry.createKey(RegRoot::CurrentUser, "Software\\Marrowby");
    QVERIFY(key);
    const auto same = registry.openKey(RegRoot::CurrentUser, "SOFTWARE\\marrowby");
    QVERIFY(same);
    QCOMPARE(same->id, key->id);

    registry.writeDword(*key, "TreeViewWidth", 200);
    registry.writeDword(*key, "TREEVIEWWIDTH", 150);
    QCOMPARE(registry.readDword(*key, "treeviewwidth"), 150u);
    QCOMPARE(registry.values(*key).size(), 1);
    QCOMPARE(registry.values(*key).first().name, QString("TreeViewWidth"));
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
    for (int index = 0; const auto name = registry.enumSubKey(*parent, index); ++index)
        names.append(*name);
    QCOMPARE(names, QStringList({"alpha", "Beta", "Gamma", "zip"}));
    QVERIFY(!registry.enumSubKey(*parent, -1));
}

void TestRegistry::deleteKeyRemovesItsTreeOnly() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    const auto deep = registry.createKey(RegRoot::ClassesRoot, "A\\B\\C");
    registry.writeDword(*deep, "V", 1);
    const auto sibling = registry.createKey(RegRoot::ClassesRoot, "A\\BC");
    registry.writeDword(*sibling, "V", 2);

    QVERIFY(registry.deleteKey(RegRoot::ClassesRoot, "a\\b"));
    QVERIFY(!registry.openKey(RegRoot::ClassesRoot, "A\\B"));
    QVERIFY(!registry.openKey(RegRoot::ClassesRoot, "A\\B\\C"));
    QCOMPARE(registry.readDword(*sibling, "V"), 2u);
    QVERIFY(registry.openKey(RegRoot::ClassesRoot, "A"));
    // Values of a deleted key are gone and cannot be written any more.
    QVERIFY(!registry.readDword(*deep, "V"));
    QVERIFY(!registry.writeDword(*deep, "V", 3));
    QVERIFY(!registry.deleteKey(RegRoot::ClassesRoot, "A\\B"));
    QVERIFY(!registry.deleteKey(RegRoot::ClassesRoot, QString()));
}

void TestRegistry::valuesSurviveReopening() {
    TestEnvironment env;
    {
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
    QCOMPARE(registry.readValue(RegKey{2}, "V", 4).status, RegRead::Failed);
    QVERIFY(!registry.writeDword(RegKey{2}, "V", 1));
    QVERIFY(!registry.enumSubKey(RegKey{2}, 0));
    QVERIFY(!registry.deleteKey(RegRoot::CurrentUser, "K"));
    QVERIFY(!exportRegText(registry, QString()));
    if (!asFolder) {
        // The user's file is left as it was.
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QCOMPARE(in.readAll(), content);
    }
}

void TestRegistry::killedWriterLeavesOldOrNewValue() {
    TestEnvironment env;
    {
        Registry registry(env.registryFile());
        registry.writeValue(*registry.createKey(RegRoot::CurrentUser, "K"), "V", REG_BINARY,
                            QByteArray(4096, char(0)));
    }
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        Registry registry(env.registryFile());
        const auto key = registry.openKey(RegRoot::CurrentUser, "K");
        for (int round = 1;; ++round)
            registry.writeValue(*key, "V", REG_BINARY, QByteArray(4096, char(round % 251)));
    }
    QTest::qWait(300);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    Registry registry(env.registryFile());
    QVERIFY(registry.isUsable());
    const RegRead read =
        registry.readValue(*registry.openKey(RegRoot::CurrentUser, "K"), "V", 4096);
    QCOMPARE(read.status, RegRead::Ok);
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
    registry.writeValue(*key, "Odd", REG_SZ, QByteArray("a\0b\0", 4)); // no terminator
    registry.writeValue(*key, "Short", REG_DWORD, QByteArray("\x05", 1));
    registry.writeString(*registry.createKey(RegRoot::ClassesRoot, ".txt"), QString(), "txtfile");
    registry.createKey(RegRoot::LocalMachine, "Comm\\Redir");

    const auto text = exportRegText(registry, QString());
    QVERIFY(text);
    QVERIFY(text->contains("[HKEY_CURRENT_USER\\Software\\Marrowby\\Tolvane+\\Settings]\n"));
    QVERIFY(text->contains("\"TreeViewWidth\"=dword:000000c8\n"));
    QVERIFY(text->contains("\"FavoritesPath\"=\"\\\\Windows\\\\Favorites \\\"quoted\\\"\"\n"));
    QVERIFY(text->contains("[HKEY_CLASSES_ROOT\\.txt]\n@=\"txtfile\"\n"));
    QVERIFY(text->contains("\"ListView\"=hex:01,01"));

    TestEnvironment other;
    Registry copy(other.registryFile());
    const RegImportResult result = importRegText(copy, *text);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(exportRegText(copy, QString()), text);
    QCOMPARE(exportRegText(copy, "hkcu\\software\\marrowby")->count("dword:"), 1);
}

void TestRegistry::textImportAppliesEveryForm() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    registry.writeDword(*registry.createKey(RegRoot::CurrentUser, "Gone\\Sub"), "V", 1);
    const QString text = "Windows Registry Editor Version 5.00\r\n"
                         "; a comment\r\n"
                         "[HKEY_CURRENT_USER\\K]\r\n"
                         "\"Blob\"=hex:01,02,\\\r\n"
                         "  03\r\n"
                         "\"Num\"=dword:0000000c\r\n"
                         "\"Temp\"=\"x\"\r\n"
                         "\"Temp\"=-\r\n"
                         "@=\"default\"\r\n"
                         "[-HKEY_CURRENT_USER\\Gone]\r\n";
    QVERIFY(importRegText(registry, text).ok);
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
    const RegImportResult result = importRegText(registry, "[HKEY_CURRENT_USER\\K]\n"
                                                           "\"Good\"=dword:00000001\n"
                                                           "\"Bad\"=dword:xyz\n");
    QVERIFY(!result.ok);
    QCOMPARE(result.line, 3);
    QVERIFY(!registry.openKey(RegRoot::CurrentUser, "K"));
    QVERIFY(!importRegText(registry, "[HKEY_NOWHERE\\K]\n").ok);
    QVERIFY(!importRegText(registry, "\"Orphan\"=dword:00000001\n").ok);
}

void TestRegistry::exportOfMissingKeyFails() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    QVERIFY(!exportRegText(registry, "HKEY_CURRENT_USER\\Nothing"));
    QVERIFY(!exportRegText(registry, "HKEY_NOWHERE"));
}

QTEST_GUILESS_MAIN(TestRegistry)
#include "test_registry.moc"
