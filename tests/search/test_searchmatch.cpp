/*
 * Tests for the matching rules: MatchName patterns, MatchEntry's handling of folders, days and
 * sizes on built FindData records, and FileContainsText with TextMatcher on real file contents,
 * including matches that straddle larger file offsets. fileOf builds a plain file record with a
 * chosen write day and a 64-bit size. matches calls MatchEntry with a third argument that always
 * returns true.
 */
#include "search/filecontainstext.h"
#include "search/matchentry.h"
#include "search/matchname.h"
#include "testsupport/testenvironment.h"

#include <QTest>

namespace {

// A file last written at noon, local time, of `day`.
FindData fileOf(const QDate& day, std::uint64_t size = 0) {
    FindData data;
    data.name = QStringLiteral("file.txt");
    data.attributes = FILE_ATTRIBUTE_NORMAL;
    data.lastWriteTime = FileTimes::fromDateTime(QDateTime(day, QTime(12, 0)));
    // The 64-bit size is split into halves, so 0x100000400 gives sizeLow 0x400 and sizeHigh 1.
    data.sizeLow = std::uint32_t(size);
    data.sizeHigh = std::uint32_t(size >> 32);
    return data;
}

bool matches(const FindData& entry, const SearchCriteria& criteria) {
    return MatchEntry(entry, criteria, [] { return true; });
}

} // namespace

class TestSearchMatch : public QObject {
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void foldersNeedANameAlone_data();
    void foldersNeedANameAlone();
    void days_data();
    void days();
    void sizes_data();
    void sizes();
    void text_data();
    void text();
};

// A run of plain characters may sit anywhere in the name, case-folded in either direction. '?'
// takes exactly one character: for "a?c*" against "ac" it consumes the c, leaving nothing for the
// pattern's 'c'. "abc?" fails on "abc" for the same reason. Runs must appear in order, so "b*a"
// misses "ab".
void TestSearchMatch::names_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    QTest::newRow("run inside, case folded") << "doc"
                                             << "MyDocument.txt" << true;
    QTest::newRow("folder name") << "doc"
                                 << "Docs" << true;
    QTest::newRow("pattern in capitals") << "DOC"
                                         << "mydoc" << true;
    QTest::newRow("extension") << "*.txt"
                               << "x.txt" << true;
    QTest::newRow("extension, more after") << "*.txt"
                                           << "x.txt.old" << true;
    QTest::newRow("extension missing") << "*.txt"
                                       << "x.tx" << false;
    QTest::newRow("? after a run") << "a?c*"
                                   << "abc1" << true;
    QTest::newRow("run found later") << "a?c*"
                                     << "zabcq" << true;
    QTest::newRow("? takes the c") << "a?c*"
                                   << "ac" << false;
    QTest::newRow("? past the end") << "abc?"
                                    << "abc" << false;
    QTest::newRow("runs in order") << "b*a"
                                   << "ab" << false;
    QTest::newRow("star alone") << "*"
                                << "anything" << true;
    QTest::newRow("non-ASCII folded")
        << QString::fromUtf8("ÄRGER") << QString::fromUtf8("ärger.txt") << true;
}

void TestSearchMatch::names() {
    QFETCH(QString, pattern);
    QFETCH(QString, name);
    QFETCH(bool, found);
    // The pattern is checked both raw and folded, because the dialog passes it on folded.
    QCOMPARE(MatchName(name, pattern), found);
    QCOMPARE(MatchName(name, foldName(pattern)), found);
}

// A folder matches only on a name pattern with no text, date or size condition. The size and first
// day are filled in so those conditions have values to test against.
void TestSearchMatch::foldersNeedANameAlone_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("dateMode");
    QTest::addColumn<int>("sizeMode");
    QTest::addColumn<bool>("found");
    QTest::newRow("name") << "doc"
                          << "" << 0 << 0 << true;
    QTest::newRow("no name") << ""
                             << "" << 0 << 0 << false;
    QTest::newRow("name and text") << "doc"
                                   << "x" << 0 << 0 << false;
    QTest::newRow("name and date") << "doc"
                                   << "" << 4 << 0 << false;
    QTest::newRow("name and size") << "doc"
                                   << "" << 0 << 3 << false;
}

void TestSearchMatch::foldersNeedANameAlone() {
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(int, dateMode);
    QFETCH(int, sizeMode);
    QFETCH(bool, found);
    FindData folder;
    folder.name = QStringLiteral("Docs");
    folder.attributes = FILE_ATTRIBUTE_DIRECTORY;
    SearchCriteria criteria;
    criteria.namePattern = pattern;
    criteria.text = text;
    criteria.dateMode = dateMode;
    criteria.sizeMode = sizeMode;
    criteria.size = 1000;
    criteria.firstDay = QStringLiteral("19000101");
    QCOMPARE(matches(folder, criteria), found);
}

// Modes run 1 same day, 2 between, 3 before and 4 after. Every bound counts whole days and
// includes the given day itself.
void TestSearchMatch::days_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("second");
    QTest::addColumn<QDate>("written");
    QTest::addColumn<bool>("found");
    const QDate d14(2005, 3, 14);
    const QDate d1(2005, 3, 1);
    const QDate d31(2005, 3, 31);
    QTest::newRow("after: that day") << 4 << d14 << QDate() << d14 << true;
    QTest::newRow("after: the day before") << 4 << d14 << QDate() << d14.addDays(-1) << false;
    QTest::newRow("after: years later") << 4 << d14 << QDate() << QDate(2024, 1, 1) << true;
    QTest::newRow("before: that day") << 3 << d14 << QDate() << d14 << true;
    QTest::newRow("before: the day after") << 3 << d14 << QDate() << d14.addDays(1) << false;
    QTest::newRow("between: first day") << 2 << d1 << d31 << d1 << true;
    QTest::newRow("between: last day") << 2 << d1 << d31 << d31 << true;
    QTest::newRow("between: before") << 2 << d1 << d31 << d1.addDays(-1) << false;
    QTest::newRow("between: after") << 2 << d1 << d31 << d31.addDays(1) << false;
    QTest::newRow("same day") << 1 << d14 << QDate() << d14 << true;
    QTest::newRow("same day: the next") << 1 << d14 << QDate() << d14.addDays(1) << false;
}

void TestSearchMatch::days() {
    QFETCH(int, mode);
    QFETCH(QDate, first);
    QFETCH(QDate, second);
    QFETCH(QDate, written);
    QFETCH(bool, found);
    SearchCriteria criteria;
    criteria.dateMode = mode;
    criteria.firstDay = DateKey(first);
    // An invalid date leaves secondDay empty, as it is for every mode except between.
    criteria.secondDay = second.isValid() ? DateKey(second) : QString();
    QCOMPARE(matches(fileOf(written), criteria), found);
}

// Sizes compare in whole kilobytes rounded down. 11263 bytes is 10 KB and 1023 bytes, so it passes
// MAX 10; 11264 is 11 KB. MIN 10 starts exactly at 10240.
void TestSearchMatch::sizes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("kilobytes");
    QTest::addColumn<qulonglong>("bytes");
    QTest::addColumn<bool>("found");
    QTest::newRow("0 KB: empty") << 1 << 0 << 0ull << true;
    QTest::newRow("0 KB: 1023 bytes") << 1 << 0 << 1023ull << true;
    QTest::newRow("0 KB: 1024 bytes") << 1 << 0 << 1024ull << false;
    QTest::newRow("MAX 10: 11263 bytes") << 3 << 10 << 11263ull << true;
    QTest::newRow("MAX 10: 11264 bytes") << 3 << 10 << 11264ull << false;
    QTest::newRow("MIN 10: 10239 bytes") << 2 << 10 << 10239ull << false;
    QTest::newRow("MIN 10: 10240 bytes") << 2 << 10 << 10240ull << true;
    // The low 32 bits alone would make this a 1 KB file.
    QTest::newRow("MAX 10: 4 GB and 1 KB") << 3 << 10 << 0x100000400ull << false;
    // 0x100000400 bytes is 4194305 KB, above 10, so it passes MIN and fails MAX.
    QTest::newRow("MIN 10: 4 GB and 1 KB") << 2 << 10 << 0x100000400ull << true;
}

void TestSearchMatch::sizes() {
    QFETCH(int, mode);
    QFETCH(int, kilobytes);
    QFETCH(qulonglong, bytes);
    QFETCH(bool, found);
    SearchCriteria criteria;
    criteria.sizeMode = mode;
    criteria.size = kilobytes;
    QCOMPARE(matches(fileOf(QDate(2020, 1, 1), bytes), criteria), found);
}

// Folding touches only ASCII letters. "CAFÉ" misses "café" because É and é differ in their UTF-8
// bytes, while "CAFé" finds "café". "aaab" against "aab" needs the match to restart after a
// partial one.
void TestSearchMatch::text_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("found");
    QTest::newRow("folded") << QByteArray("say HeLLo!") << "hello" << false << true;
    QTest::newRow("case sensitive") << QByteArray("say HeLLo!") << "hello" << true << false;
    QTest::newRow("exact") << QByteArray("say hello!") << "hello" << true << true;
    QTest::newRow("start over after a partial match")
        << QByteArray("aaab") << "aab" << true << true;
    QTest::newRow("only ASCII letters fold")
        << QString::fromUtf8("CAFÉ").toUtf8() << QString::fromUtf8("café") << false << false;
    QTest::newRow("UTF-8 text") << QString::fromUtf8("un café").toUtf8()
                                << QString::fromUtf8("CAFé") << false << true;
    // With 4095 filler bytes, "hello" starts at offset 4095 and crosses offset 4096. The next rows
    // do the same at 4096 after a partial match and at 65536 with case folding.
    QByteArray across(4095, 'x');
    across += "hello";
    QTest::newRow("across 4095/4096") << across << "hello" << true << true;
    QByteArray partial(4094, 'x');
    partial += "aaab";
    QTest::newRow("partial match then one across 4096") << partial << "aab" << true << true;
    QByteArray wide(65534, 'x');
    wide += "HELLO";
    QTest::newRow("across 64 KB, folded") << wide << "hello" << false << true;
    // A file that ends partway through the text, on "hell", must not count as a match, and neither
    // must an empty file.
    QByteArray endsWithPrefix(70000, 'x');
    endsWithPrefix += "hell";
    QTest::newRow("ends with a prefix") << endsWithPrefix << "hello" << true << false;
    QTest::newRow("empty file") << QByteArray() << "hello" << true << false;
}

void TestSearchMatch::text() {
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, found);
    TestEnvironment env;
    env.makeFile("\\f\\file.txt", content);
    QCOMPARE(FileContainsText(DeviceFs::FolderLook("\\f"), "file.txt", true,
                              TextMatcher(text, caseSensitive)),
             found);
}

QTEST_GUILESS_MAIN(TestSearchMatch)
#include "test_searchmatch.moc"
