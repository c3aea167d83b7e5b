/*
 * Checks the view's text helpers against fixed US English and German strings: formatSize,
 * formatCount, formatDate, and the name column that DisplayInfo produces from a FileItem. Each
 * data-driven test pairs a `_data` table with a body that fetches its columns by name. The init
 * slot resets the default locale before every test function, so the German test cannot change the
 * separators that later tests expect.
 */
#include "common/viewsettings.h"
#include "view/displayinfo.h"
#include "view/foldermodel.h"
#include "view/formats.h"

#include <QLocale>
#include <QTest>

class TestFormats : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function. Without it, the German locale set by countsFollowTheLocale
    // would give "." grouping to any test that runs after it.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void sizes_data();
    void sizes();
    void counts_data();
    void counts();
    void countsFollowTheLocale();
    void dates();
    void displayedNames_data();
    void displayedNames();
};

void TestFormats::sizes_data() {
    QTest::addColumn<qulonglong>("bytes");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("status");
    // Below the switch point the size is shown in KB with two decimals, so zero bytes still reads
    // "0.00".
    QTest::newRow("empty") << 0ull << "0.00 KB"
                           << "0.00KB";
    QTest::newRow("one kilobyte") << 1024ull << "1.00 KB"
                                  << "1.00KB";
    // 1,023,999 / 1024 = 999.999..., which rounds to 1,000.00. Rounding can therefore show a KB
    // figure of 1,000 without moving to MB.
    QTest::newRow("below the threshold") << 1'023'999ull << "1,000.00 KB"
                                         << "1,000.00KB";
    // The switch to MB comes at 1,024,000 bytes (1000 KB), not at 1 MiB: 1,024,000 / 1,048,576 =
    // 0.9766, shown as 0.98.
    QTest::newRow("at the threshold") << 1'024'000ull << "0.98 MB"
                                      << "0.98MB";
    // No unit beyond MB: 5,000,000,000 / 1,048,576 = 4768.37, so the MB figure takes grouping
    // separators.
    QTest::newRow("large") << 5'000'000'000ull << "4,768.37 MB"
                           << "4,768.37MB";
}

void TestFormats::sizes() {
    QFETCH(qulonglong, bytes);
    QFETCH(QString, list);
    QFETCH(QString, status);
    // The number replaces %s in whichever pattern applies. The list pattern has a space before the
    // unit and the status pattern has none.
    QCOMPARE(formatSize(bytes, "%s KB", "%s MB"), list);
    QCOMPARE(formatSize(bytes, "%sKB", "%sMB"), status);
}

void TestFormats::counts_data() {
    QTest::addColumn<qlonglong>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0ll << "0";
    QTest::newRow("thousand") << 1000ll << "1,000";
    QTest::newRow("million") << 1'234'567ll << "1,234,567";
}

void TestFormats::counts() {
    QFETCH(qlonglong, number);
    QFETCH(QString, text);
    QCOMPARE(formatCount(number), text);
}

void TestFormats::countsFollowTheLocale() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(formatCount(1'234'567), QString("1.234.567"));
    // In German, the grouping and decimal separators both swap, in counts and in sizes.
    QCOMPARE(formatSize(1'023'999, "%s KB", "%s MB"), QString("1.000,00 KB"));
}

void TestFormats::dates() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime today(now.date(), QTime(9, 5, 7));
    const QDateTime yesterday(now.date().addDays(-1), QTime(9, 5, 7));
    // In US English, "h:mm:ss AP" renders 9:05:07 as "9:05:07 AM". A time from today is shown as
    // this time alone, whatever the second argument.
    const QString time = QLocale().toString(QTime(9, 5, 7), "h:mm:ss AP");
    QCOMPARE(formatDate(today, true), time);
    // For an earlier day, true gives the short date only and false gives the date, a space, then
    // the time.
    QCOMPARE(formatDate(yesterday, true),
             QLocale().toString(yesterday.date(), QLocale::ShortFormat));
    QCOMPARE(formatDate(yesterday, false),
             QLocale().toString(yesterday.date(), QLocale::ShortFormat) + " " + time);
    QVERIFY(formatDate(yesterday, false).size() <= 31);
}

void TestFormats::displayedNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("hideExtensions");
    QTest::addColumn<QString>("shown");
    QTest::newRow("extension hidden") << "b.txt" << 1 << "b";
    // Only the text after the last dot is dropped.
    QTest::newRow("only the last extension") << "a.tar.gz" << 1 << "a.tar";
    QTest::newRow("no extension") << "Makefile" << 1 << "Makefile";
    // A leading dot does not start an extension, so ".bashrc" stays whole while ".config.old"
    // loses only ".old".
    QTest::newRow("dot file") << ".bashrc" << 1 << ".bashrc";
    QTest::newRow("dot file with extension") << ".config.old" << 1 << ".config";
    QTest::newRow("extensions shown") << "b.txt" << 0 << "b.txt";
}

void TestFormats::displayedNames() {
    QFETCH(QString, name);
    QFETCH(int, hideExtensions);
    QFETCH(QString, shown);
    FolderViewSettings settings;
    settings.view.HideExtensions = hideExtensions;
    // The callback returns an empty string for any name it is given.
    DisplayInfo display(settings, [](const QString&) { return QString(); });
    FileItem item;
    item.name = name;
    QCOMPARE(display.text(item, FolderModel::NameColumn), shown);
}

QTEST_GUILESS_MAIN(TestFormats)
#include "test_formats.moc"
