/*
 * Checks the mapping between device paths and host paths under a TestEnvironment's root; device
 * paths use backslashes and are relative to that root. DevicePath::toHost and toHostBytes refuse
 * paths that escape the root, contain NUL, exceed the length limit or hold names with no exact
 * host form. fromHost maps back and refuses anything outside the root. HostEncoding's rows fix how
 * host bytes become UTF-16 names and back, and the last tests cover typed separators and path
 * helpers, which need no host root.
 */
#include "platform/devicepath.h"
#include "platform/hostencoding.h"
#include "testsupport/testenvironment.h"

#include <QFile>
#include <QTest>

namespace {

// Builds a string from single code units so rows can name lone surrogates and escaped bytes.
QString units(std::initializer_list<char16_t> codeUnits) {
    QString text;
    for (const char16_t unit : codeUnits)
        text.append(QChar(unit));
    return text;
}

} // namespace

// Slots that need host paths make a TestEnvironment for hostRoot; typedSeparators and pathParts
// work on strings alone.
class TestDevicePath : public QObject {
    Q_OBJECT

private slots:
    void mapsToHost_data();
    void mapsToHost();
    void mapsBackFromHost();
    void hostNamesRoundTrip_data();
    void hostNamesRoundTrip();
    void namesWithoutHostForm_data();
    void namesWithoutHostForm();
    void typedSeparators_data();
    void typedSeparators();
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
    // Repeated separators collapse, and a trailing one is dropped.
    QTest::newRow("doubled separators") << "\\a\\\\b\\"
                                        << "/a/b";
    QTest::newRow("typed slashes") << "/a/b"
                                   << "/a/b";
    QTest::newRow("without leading backslash") << "a\\b"
                                               << "/a/b";
    // A single dot is dropped. In the next row, a goes up to the root and then above it, so the
    // path is refused.
    QTest::newRow("dot") << "\\a\\.\\b"
                         << "/a/b";
    QTest::newRow("dot dot") << "\\a\\..\\..\\etc"
                             << "!";
    QTest::newRow("dot dot typed") << "/../etc/passwd"
                                   << "!";
    // An embedded NUL is refused.
    QTest::newRow("nul") << QString("\\a") + QChar(u'\0') + "b"
                         << "!";
    // The limit counts the leading backslash: 1 + 258 = 259 characters map, and 1 + 259 = 260 are
    // refused.
    QTest::newRow("259 characters") << "\\" + QString(258, 'x') << "/" + QString(258, 'x');
    QTest::newRow("260 characters") << "\\" + QString(259, 'x') << "!";
    // The unit 0xF05C becomes a literal backslash inside one host name, not a separator.
    QTest::newRow("backslash inside a name") << "\\a\\x" + units({0xF05C}) + "y.txt"
                                             << "/a/x\\y.txt";
    // An escaped byte has exact host bytes but no exact QString for Qt, so toHost refuses it;
    // hostNamesRoundTrip checks the byte form.
    QTest::newRow("byte that is not UTF-8") << "\\caf" + units({0xDCE9}) << "!";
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
    // The expected path is the environment's root followed by the relative part, so the
    // environment must exist before mapping.
    QCOMPARE(*mapped, env.hostRoot() + host);
}

void TestDevicePath::mapsBackFromHost() {
    TestEnvironment env;
    // The root itself maps to the empty device path.
    QCOMPARE(DevicePath::fromHost(env.hostRoot()), QString(""));
    QCOMPARE(DevicePath::fromHost(env.hostRoot() + "/a/b"), QString("\\a\\b"));
    QVERIFY(!DevicePath::fromHost(env.hostRoot() + "/../outside"));
    // The root followed by "sibling" starts with the root's text but lies outside it, so the match
    // must work on whole components.
    QVERIFY(!DevicePath::fromHost(env.hostRoot() + "sibling"));
    QVERIFY(!DevicePath::fromHost("/usr/bin"));
    QVERIFY(!DevicePath::fromHost("relative/path"));
    // The host backslash becomes 0xF05C, the single dot is dropped, and z/.. cancels out.
    QCOMPARE(DevicePath::fromHost(env.hostRoot() + "/x\\y/./z/../w"),
             QString("\\x") + units({0xF05C}) + "y\\w");
}

// A byte outside valid UTF-8 becomes 0xDC00 plus that byte, as 0xE9 in "caf\xe9" becomes 0xDCE9.
// This covers overlong forms, cut-off sequences and the UTF-8 bytes of a surrogate. Valid UTF-8
// decodes normally, with characters beyond U+FFFF as a surrogate pair.
void TestDevicePath::hostNamesRoundTrip_data() {
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << QByteArray("plain.txt") << QString("plain.txt");
    QTest::newRow("Latin-1 byte") << QByteArray("caf\xe9") << "caf" + units({0xDCE9});
    QTest::newRow("U+FFFD spelled out") << QByteArray("caf\xef\xbf\xbd") << "caf" + units({0xFFFD});
    QTest::newRow("made of U+FFFD")
        << QByteArray("\xef\xbf\xbd\xef\xbf\xbd") << units({0xFFFD, 0xFFFD});
    // The next row's bytes are escaped one by one even though they are valid UTF-8, which keeps
    // that row's name apart from this row's.
    QTest::newRow("backslash") << QByteArray("x\\y.txt") << "x" + units({0xF05C}) + "y.txt";
    QTest::newRow("the stand-in's own bytes")
        << QByteArray("a\xef\x81\x9c") << "a" + units({0xDCEF, 0xDC81, 0xDC9C});
    QTest::newRow("surrogate written as UTF-8")
        << QByteArray("\xed\xb3\xa9") << units({0xDCED, 0xDCB3, 0xDCA9});
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << units({0xDCC0, 0xDCAF});
    QTest::newRow("cut-off sequence") << QByteArray("ab\xe2\x82") << "ab" + units({0xDCE2, 0xDC82});
    QTest::newRow("beyond U+FFFF") << QByteArray("\xf0\x9f\x98\x80") << units({0xD83D, 0xDE00});
}

void TestDevicePath::hostNamesRoundTrip() {
    QFETCH(QByteArray, host);
    QFETCH(QString, name);
    TestEnvironment env;
    // Both directions are checked, so every row must map back to exactly the bytes it started
    // from.
    QCOMPARE(HostEncoding::nameFromHost(host), name);
    QCOMPARE(HostEncoding::nameToHost(name), std::optional<QByteArray>(host));
    const QByteArray hostPath = QFile::encodeName(env.hostRoot()) + "/d/" + host;
    // toHostBytes must give the exact bytes under the root.
    QCOMPARE(DevicePath::toHostBytes("\\d\\" + name), std::optional<QByteArray>(hostPath));
    // The path Qt's classes get is exact or there is none.
    if (const auto forQt = DevicePath::toHost("\\d\\" + name))
        QCOMPARE(QFile::encodeName(*forQt), hostPath);
    else
        QVERIFY(QFile::encodeName(QFile::decodeName(host)) != host);
}

void TestDevicePath::namesWithoutHostForm_data() {
    QTest::addColumn<QString>("name");
    // These escapes, written as bytes, would form valid UTF-8 and read back as a different name,
    // so they have no host form; the same holds for an escaped ASCII byte.
    QTest::newRow("escapes that spell UTF-8") << "caf" + units({0xDCC3, 0xDCA9});
    QTest::newRow("escape of an ASCII byte") << units({0xDC41});
    QTest::newRow("unpaired high surrogate") << "a" + units({0xD800});
    QTest::newRow("unpaired low surrogate") << units({0xDC7F});
    // A slash is refused inside a single name.
    QTest::newRow("slash") << QString("a/b");
}

void TestDevicePath::namesWithoutHostForm() {
    QFETCH(QString, name);
    TestEnvironment env;
    QVERIFY(!HostEncoding::nameToHost(name));
    // In a full device path a slash is a separator, so the path checks apply only to the other
    // rows.
    if (!name.contains('/')) {
        QVERIFY(!DevicePath::toHostBytes("\\d\\" + name));
        QVERIFY(!DevicePath::toHost("\\d\\" + name));
    }
}

void TestDevicePath::typedSeparators_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("device");
    // Slashes and backslashes both separate. Runs collapse to one backslash, a trailing one is
    // dropped, and a path made only of separators is the root.
    QTest::newRow("slashes") << "/home/user"
                             << "\\home\\user";
    QTest::newRow("one backslash") << "\\"
                                   << "";
    QTest::newRow("three backslashes") << "\\\\\\"
                                       << "";
    QTest::newRow("two slashes") << "//"
                                 << "";
    QTest::newRow("mixed run") << "\\/\\/"
                               << "";
    QTest::newRow("doubled inside and trailing") << "\\a\\\\b\\"
                                                 << "\\a\\b";
    QTest::newRow("leading run") << "\\\\a"
                                 << "\\a";
    // Without a leading separator, the result stays relative.
    QTest::newRow("without leading separator") << "a//b"
                                               << "a\\b";
    QTest::newRow("empty") << ""
                           << "";
}

void TestDevicePath::typedSeparators() {
    QFETCH(QString, typed);
    QFETCH(QString, device);
    QCOMPARE(DevicePath::fromTyped(typed), device);
}

// parentOf gives the root "" for a top-level or bare name, and join with the root adds the leading
// backslash.
void TestDevicePath::pathParts() {
    QCOMPARE(DevicePath::lastComponent("\\Windows\\Start Menu"), QString("Start Menu"));
    QCOMPARE(DevicePath::lastComponent("Network"), QString("Network"));
    QCOMPARE(DevicePath::parentOf("\\a\\b"), QString("\\a"));
    QCOMPARE(DevicePath::parentOf("\\a"), QString(""));
    QCOMPARE(DevicePath::parentOf("a"), QString(""));
    QCOMPARE(DevicePath::join("", "a"), QString("\\a"));
}

QTEST_GUILESS_MAIN(TestDevicePath)
#include "test_devicepath.moc"
