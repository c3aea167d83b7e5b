/*
 * Table-driven Qt tests pin down how compareItems orders two FileItem values for each of four sort
 * keys (0 to 3, labeled name, type, size and date in the row names) and both directions.
 * comparisons_data builds rows of key, direction, two items and the expected sign; comparisons
 * runs each row through compareItems and checks only the sign. A separate test checks that item
 * kinds keep a fixed order whatever the key or direction.
 */
#include "view/sortorder.h"

#include <QTest>

// Required so FileItem can be a QTest column type and be read back by QFETCH.
Q_DECLARE_METATYPE(FileItem)

namespace {

// Size and time default to zero, so rows for the name and type keys leave them equal and only the
// name decides.
FileItem item(ItemKind kind, const QString& name, std::uint32_t size = 0, FileTime time = 0) {
    FileItem entry;
    entry.kind = kind;
    entry.name = name;
    entry.size = size;
    entry.time = time;
    return entry;
}

int sign(int value) {
    // Maps any result to -1, 0 or 1, since compareItems may return any magnitude; for example -7
    // gives 0 - 1 = -1.
    return (value > 0) - (value < 0);
}

} // namespace

class TestSortOrder : public QObject {
    Q_OBJECT

private slots:
    void comparisons_data();
    void comparisons();
    void kindsStayInOrderInEveryKeyAndDirection();
};

void TestSortOrder::comparisons_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<FileItem>("a");
    QTest::addColumn<FileItem>("b");
    QTest::addColumn<int>("expected");

    const FileItem upper = item(File, "README.txt");
    const FileItem lower = item(File, "readme.txt");
    QTest::newRow("name: case ignored forwards") << 0 << true << upper << lower << 0;
    // Descending order does not treat the pair as equal: README compares after readme, so the
    // lowercase name comes first.
    QTest::newRow("name: by code reversed, lower first") << 0 << false << upper << lower << 1;
    // Ä and ä match when case is ignored, so the second letters decide: b after a gives 1.
    QTest::newRow("name: accented case ignored")
        << 0 << true << item(File, "Äb") << item(File, "äa") << 1;
    QTest::newRow("name: accented after ASCII")
        << 0 << true << item(File, "é") << item(File, "F") << 1;
    // With case ignored, a name that is a prefix of another sorts first.
    QTest::newRow("name: shorter first")
        << 0 << true << item(File, "file") << item(File, "FILE1") << -1;
    QTest::newRow("name: reversed") << 0 << false << item(File, "a") << item(File, "b") << 1;
    QTest::newRow("name: folders forwards")
        << 0 << true << item(Folder, "b") << item(Folder, "A") << 1;

    QTest::newRow("type: by extension")
        << 1 << true << item(File, "z.doc") << item(File, "a.txt") << -1;
    QTest::newRow("type: extension case ignored, then name")
        << 1 << true << item(File, "b.TXT") << item(File, "a.txt") << 1;
    QTest::newRow("type: reversed")
        << 1 << false << item(File, "z.doc") << item(File, "a.txt") << 1;
    QTest::newRow("type: reversed name tie-break")
        << 1 << false << item(File, "a.txt") << item(File, "b.txt") << 1;
    QTest::newRow("type: no extension first")
        << 1 << true << item(File, "Makefile") << item(File, "a.c") << -1;
    QTest::newRow("type: no extension last reversed")
        << 1 << false << item(File, "Makefile") << item(File, "a.c") << 1;
    // A name whose only dot is the first character counts as having no extension.
    QTest::newRow("type: a leading dot starts no extension")
        << 1 << true << item(File, ".zshrc") << item(File, "a.c") << -1;
    QTest::newRow("type: with extension after none")
        << 1 << true << item(File, "a.c") << item(File, "Makefile") << 1;
    QTest::newRow("type: both without extension tie")
        << 1 << true << item(File, "b") << item(File, "a") << 0;
    // The expected -1 shows folders keep ascending name order here even in descending mode, unlike
    // files in the row for key 0.
    QTest::newRow("type: folders by name reversed too")
        << 1 << false << item(Folder, "a") << item(Folder, "b") << -1;

    QTest::newRow("size: smaller first")
        << 2 << true << item(File, "b", 10) << item(File, "a", 20) << -1;
    QTest::newRow("size: reversed")
        << 2 << false << item(File, "b", 10) << item(File, "a", 20) << 1;
    // 0x80000000 would be negative as a signed 32-bit value; the expected 1 requires sizes to
    // compare as unsigned.
    QTest::newRow("size: unsigned")
        << 2 << true << item(File, "a", 0x80000000u) << item(File, "b", 1) << 1;
    QTest::newRow("size: equal ties") << 2 << true << item(File, "b", 5) << item(File, "a", 5) << 0;
    QTest::newRow("size: folders by name reversed too")
        << 2 << false << item(Folder, "a") << item(Folder, "b") << -1;

    QTest::newRow("date: older first")
        << 3 << true << item(File, "a", 0, 100) << item(File, "b", 0, 200) << -1;
    QTest::newRow("date: reversed")
        << 3 << false << item(File, "a", 0, 100) << item(File, "b", 0, 200) << 1;
    // Unlike the type and size keys, the date key does reverse folders: in descending order the
    // older folder compares after.
    QTest::newRow("date: folders too")
        << 3 << false << item(Folder, "a", 0, 100) << item(Folder, "b", 0, 200) << 1;
}

void TestSortOrder::comparisons() {
    QFETCH(int, key);
    QFETCH(bool, ascending);
    QFETCH(FileItem, a);
    QFETCH(FileItem, b);
    QFETCH(int, expected);
    QCOMPARE(sign(compareItems(a, b, key, ascending)), expected);
}

void TestSortOrder::kindsStayInOrderInEveryKeyAndDirection() {
    const FileItem parent = item(ParentLink, "..");
    // The folder would lose to the file on name, size and date, so passing for every key shows
    // kind is compared before any key.
    const FileItem folder = item(Folder, "zzz", 0, 999);
    const FileItem file = item(File, "aaa", 999, 1);
    for (int key = 0; key < 4; ++key) {
        for (bool ascending : {true, false}) {
            QVERIFY(compareItems(parent, folder, key, ascending) < 0);
            QVERIFY(compareItems(folder, file, key, ascending) < 0);
            // Closes the cycle ParentLink < Folder < File in both directions.
            QVERIFY(compareItems(file, parent, key, ascending) > 0);
        }
    }
}

QTEST_GUILESS_MAIN(TestSortOrder)
#include "test_sortorder.moc"
