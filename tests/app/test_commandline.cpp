/*
 * Tests how the command line is turned into a start folder. Each `_data` method fills a table
 * whose rows QTest feeds one at a time to the method of the same name through QFETCH. The first
 * pair checks `parseCommandLine` on whole lines: the case-sensitive `/FOLDER:` switch, quoted
 * paths and unquoted paths. The second pair builds a C-style argv from raw byte arguments and
 * hands it to `startPathOf`. It then checks, through `DevicePath::toHostBytes`, that the resulting
 * path maps to the expected bytes below the test environment's host root.
 */
#include "app/commandline.h"
#include "platform/devicepath.h"
#include "testsupport/testenvironment.h"

#include <QFile>
#include <QTest>

#include <vector>

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void startPath_data();
    void startPath();
    void startPathFromArguments_data();
    void startPathFromArguments();
};

void TestCommandLine::startPath_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("path");
    // An empty line yields no value at all, unlike a bare switch, which yields a present but empty
    // path.
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("switch") << "/FOLDER:\\My Documents" << true << "\\My Documents";
    QTest::newRow("switch keeps quotes and spaces")
        << "/FOLDER:\"\\a b\" c" << true << "\"\\a b\" c";
    // The switch with nothing after it still counts as present and gives an empty path.
    QTest::newRow("switch alone") << "/FOLDER:" << true << "";
    // The switch is matched case-sensitively, so a lower-case one is not recognised and the whole
    // line is kept as the path.
    QTest::newRow("lower-case switch is a path") << "/folder:\\x" << true << "/folder:\\x";
    QTest::newRow("quoted") << "\"\\My Documents\"" << true << "\\My Documents";
    // Only the quoted part is kept and the words after the closing quote are dropped, whereas an
    // unquoted path keeps its spaces.
    QTest::newRow("quoted with arguments")
        << "\"\\My Documents\" more words" << true << "\\My Documents";
    // A missing closing quote is tolerated: the rest of the line becomes the path.
    QTest::newRow("unclosed quote") << "\"\\My Documents" << true << "\\My Documents";
    QTest::newRow("unquoted with spaces")
        << "\\My Documents\\Old Stuff" << true << "\\My Documents\\Old Stuff";
}

void TestCommandLine::startPath() {
    QFETCH(QString, line);
    QFETCH(bool, present);
    QFETCH(QString, path);
    const auto parsed = parseCommandLine(line);
    QCOMPARE(parsed.has_value(), present);
    // Dereference only when a value is expected, since an empty optional cannot be compared by
    // value.
    if (present)
        QCOMPARE(*parsed, path);
}

void TestCommandLine::startPathFromArguments_data() {
    QTest::addColumn<QByteArrayList>("arguments"); // after the program's name
    QTest::addColumn<QByteArray>("hostPath");      // below the device root; "" for none
    QTest::newRow("none") << QByteArrayList() << QByteArray();
    // Raw bytes must reach the host path unchanged, and so must the bytes of the lossy reading in
    // the next row, so the two rows name different host folders.
    QTest::newRow("byte that is not UTF-8")
        << QByteArrayList{"\\caf\xe9"} << QByteArray("/caf\xe9");
    QTest::newRow("its lossy reading")
        << QByteArrayList{"\\caf\xef\xbf\xbd"} << QByteArray("/caf\xef\xbf\xbd");
    // Separate arguments are rejoined with single spaces, and device backslashes become host
    // slashes.
    QTest::newRow("joined with single spaces")
        << QByteArrayList{"\\My", "Documents\\\xff"} << QByteArray("/My Documents/\xff");
    QTest::newRow("switch") << QByteArrayList{"/FOLDER:\\a\xe9", "b"} << QByteArray("/a\xe9 b");
    QTest::newRow("quoted") << QByteArrayList{"\"\\x\xe9", "y\"", "more"} << QByteArray("/x\xe9 y");
    QTest::newRow("typed with slashes")
        << QByteArrayList{"/caf\xe9/sub"} << QByteArray("/caf\xe9/sub");
}

// What the host passed as bytes names the same host folder, whatever the bytes.
void TestCommandLine::startPathFromArguments() {
    QFETCH(QByteArrayList, arguments);
    QFETCH(QByteArray, hostPath);
    const TestEnvironment env;
    // The program name sits in argv[0] and a null pointer closes the array, as in a real `main`,
    // so argc excludes that null.
    std::vector<const char*> argv{"tolvane"};
    // The `constData` pointers stay valid while `arguments` lives, which covers the call below.
    for (const QByteArray& argument : arguments)
        argv.push_back(argument.constData());
    argv.push_back(nullptr);
    const auto path = startPathOf(int(argv.size() - 1), argv.data());
    // The "none" row has an empty hostPath, so it expects no path at all.
    QCOMPARE(path.has_value(), !hostPath.isEmpty());
    if (path)
        QCOMPARE(DevicePath::toHostBytes(*path), QFile::encodeName(env.hostRoot()) + hostPath);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
