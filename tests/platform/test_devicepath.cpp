#include "platform/devicepath.h"
#include "testsupport/testenvironment.h"

#include <QTest>

class TestDevicePath : public QObject {
    Q_OBJECT

private slots:
    void mapsToHost_data();
    void mapsToHost();
    void mapsBackFromHost();
    void pathParts();
};

void TestDevicePath::mapsToHost_data() {
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("host"); // relative to the root; "!" means refused
    QTest::newRow("root") << ""
                          << "";
    QTest::newRow("backslash root") << "\\"
                                    << "";
    QTest::newRow("folder") << "\\My Documents"
                            << "/My Documents";
    QTest::newRow("nested") << "\\a\\b\\c.txt"
                            << "/a/b/c.txt";
    QTest::newRow("doubled separators") << "\\a\\\\b\\"
                                        << "/a/b";
    QTest::newRow("typed slashes") << "/a/b"
                                   << "/a/b";
    QTest::newRow("without leading backslash") << "a\\b"
                                               << "/a/b";
    QTest::newRow("dot") << "\\a\\.\\b"
                         << "/a/b";
    QTest::newRow("dot dot") << "\\a\\..\\..\\etc"
                             << "!";
    QTest::newRow("dot dot typed") << "/../etc/passwd"
                                   << "!";
    QTest::newRow("nul") << QString("\\a") + QChar(u'\0') + "b"
                         << "!";
    QTest::newRow("259 characters") << "\\" + QString(258, 'x') << "/" + QString(258, 'x');
    QTest::newRow("260 characters") << "\\" + QString(259, 'x') << "!";
}

void TestDevicePath::mapsToHost() {
    QFETCH(QString, device);
    QFETCH(QString, host);
    TestEnvironment env;
    const auto mapped = DevicePath::toHost(device);
    if (host == "!") {
        QVERIFY(!mapped);
        return;
    }
    QVERIFY(mapped);
    QCOMPARE(*mapped, env.hostRoot() + host);
}

void TestDevicePath::mapsBackFromHost() {
    TestEnvironment env;
    QCOMPARE(DevicePath::fromHost(env.hostRoot()), QString(""));
    QCOMPARE(DevicePath::fromHost(env.hostRoot() + "/a/b"), QString("\\a\\b"));
    QVERIFY(!DevicePath::fromHost(env.hostRoot() + "/../outside"));
    QVERIFY(!DevicePath::fromHost(env.hostRoot() + "sibling"));
    QVERIFY(!DevicePath::fromHost("/usr/bin"));
}

void TestDevicePath::pathParts() {
    QCOMPARE(DevicePath::lastComponent("\\Windows\\Start Menu"), QString("Start Menu"));
    QCOMPARE(DevicePath::lastComponent("Network"), QString("Network"));
    QCOMPARE(DevicePath::parentOf("\\a\\b"), QString("\\a"));
    QCOMPARE(DevicePath::parentOf("\\a"), QString(""));
    QCOMPARE(DevicePath::parentOf("a"), QString(""));
    QCOMPARE(DevicePath::join("", "a"), QString("\\a"));
    QCOMPARE(DevicePath::fromTyped("/home/user"), QString("\\home\\user"));
}

QTEST_GUILESS_MAIN(TestDevicePath)
#include "test_devicepath.moc"
