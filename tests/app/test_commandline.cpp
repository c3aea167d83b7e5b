#include "app/commandline.h"

#include <QTest>

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void startPath_data();
    void startPath();
};

void TestCommandLine::startPath_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("path");
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("switch") << "/FOLDER:\\My Documents" << true << "\\My Documents";
    QTest::newRow("switch keeps quotes and spaces")
        << "/FOLDER:\"\\a b\" c" << true << "\"\\a b\" c";
    QTest::newRow("switch alone") << "/FOLDER:" << true << "";
    QTest::newRow("lower-case switch is a path") << "/folder:\\x" << true << "/folder:\\x";
    QTest::newRow("quoted") << "\"\\My Documents\"" << true << "\\My Documents";
    QTest::newRow("quoted with arguments")
        << "\"\\My Documents\" more words" << true << "\\My Documents";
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
    if (present)
        QCOMPARE(*parsed, path);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
