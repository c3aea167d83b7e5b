// The archiver libraries through their entry points, as the program calls
// them: round trips, links, existing files, hostile and damaged archives,
// and archives of the outside tools.

#include "archivetree.h"

#include "archive/archiveformat.h"
#include "archive/archivercall.h"
#include "common/sourcewalk.h"
#include "lha/lhawriter.h"
#include "testsupport/testenvironment.h"
#include "zip/zipwriter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

using StoredNames = QList<QPair<QByteArray, QByteArray>>;

namespace {

constexpr int lha = 1;
constexpr int zip = 2;

QByteArray hostOf(const TestEnvironment& env, const QString& devicePath) {
    return QFile::encodeName(env.host(devicePath));
}

// Builds the "a" command line: the archive, then the base folder with a backslash added, then each
// item quoted and followed by a space. For archive "\out\z.zip", base "\src" and item "\src\a.txt"
// the line reads a "\out\z.zip" "\src\" "\src\a.txt" with a trailing space. Because the backslash
// is always appended, an empty base becomes "\", the root.
ArchiverCall compress(int format, const QString& archive, const QString& base,
                      const QStringList& items) {
    QString line = QStringLiteral("a \"%1\" \"%2\\\" ").arg(archive, base);
    for (const QString& item : items)
        line += QLatin1Char('"') + item + QStringLiteral("\" ");
    return callArchiver(archiveFormat(format), line);
}

// Builds the "e" command line from the archive and the target folder. The target gets the same
// appended backslash, and no trailing space follows it.
ArchiverCall extract(int format, const QString& archive, const QString& target) {
    return callArchiver(archiveFormat(format),
                        QStringLiteral("e \"%1\" \"%2\\\"").arg(archive, target));
}

// Any format value other than lha gets the ZIP extension.
QString extensionOf(int format) {
    return format == lha ? QStringLiteral(".lzh") : QStringLiteral(".zip");
}

// A tree with what archives must keep: nested and empty folders, an empty
// file, text, incompressible bytes, a file longer than the LHA window with
// far repeats, a link inside the tree and a name that is not ASCII.
void makeSourceTree(const QByteArray& root) {
    writeHostFile(root + "/a.txt", "hello\n");
    writeHostFile(root + "/empty", {});
    writeHostFile(root + "/Pics/photo.raw", randomBytes(70000, 1));
    writeHostFile(root + "/Pics/deep/er/notes.txt", compressibleBytes(300000, 2));
    writeHostFile(root + "/Pics/" +
                      QByteArray("gr\xc3\xbc\xc3\x9f"
                                 "e.txt"),
                  "gruesse\n");
    // The right-hand side is evaluated with the original 5000 random bytes, so the file holds 5000
    // + 20000 + 5000 + 256 + 5000 = 35256 bytes. The second copy of the random block starts 25000
    // bytes after the first, and two more copies follow close behind.
    QByteArray repeats = randomBytes(5000, 3);
    repeats += compressibleBytes(20000, 4) + repeats + repeats.left(256) + repeats;
    writeHostFile(root + "/Pics/repeats.bin", repeats);
    // mkpath takes a QString, hence decoding the byte path as UTF-8.
    QDir().mkpath(QString::fromUtf8(root + "/Pics/emptyfolder"));
    // The target is relative, so the link points from Pics back to a.txt and stays inside the
    // tree.
    QVERIFY(::symlink("../a.txt", (root + "/Pics/link-to-a").constData()) == 0);
}

// What a hostile archive may hold: stored names and link targets chosen
// freely, files read from `content`.
std::vector<SourceEntry> entriesOf(const StoredNames& names, const QByteArray& content) {
    std::vector<SourceEntry> entries;
    // A name ending in '/' becomes a folder with the slash removed and mode 0755. A non-null
    // target becomes a link, and a null QByteArray, as the test data uses for files, becomes a
    // file.
    for (const auto& [name, linkTarget] : names) {
        SourceEntry entry;
        entry.storedName = name;
        if (name.endsWith('/')) {
            entry.kind = SourceEntry::Folder;
            entry.storedName.chop(1);
            entry.mode = 0755;
        } else if (!linkTarget.isNull()) {
            entry.kind = SourceEntry::Link;
            entry.linkTarget = linkTarget;
        } else {
            // Every file entry reads the same host file, and its size comes from stat of that
            // file.
            entry.hostPath = content;
            struct stat st;
            ::stat(content.constData(), &st);
            entry.size = std::uint64_t(st.st_size);
        }
        entries.push_back(entry);
    }
    return entries;
}

bool writeArchive(int format, const QByteArray& hostPath, const std::vector<SourceEntry>& entries) {
    // Opens the archive path, creating or emptying it, and hands the raw descriptor to the chosen
    // writer.
    const int fd = ::open(hostPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The writer runs only when the open succeeded, and the result is true only if the writer also
    // reports ok.
    const bool ok = fd >= 0 && (format == lha ? writeLha(fd, entries) : writeZip(fd, entries)).ok;
    ::close(fd);
    return ok;
}

// Runs an outside program in folder and returns true only for a normal exit with code 0. A run
// that takes longer than 120000 ms returns false before output is set.
bool runTool(const QString& program, const QStringList& arguments, const QString& folder,
             QByteArray* output = nullptr) {
    QProcess process;
    process.setWorkingDirectory(folder);
    // Standard error is merged into standard output, so both the captured text and the warning
    // show the tool's complaints.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return false;
    const QByteArray text = process.readAll();
    if (output)
        *output = text;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qWarning().noquote() << program << arguments << "said:" << text;
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

// Each slot with a _data partner runs once per row added there. Slots that need only the format
// column reuse the ZIP and LHA rows of roundTripKeepsEveryByte_data.
class TestArchivers : public QObject {
    Q_OBJECT
private slots:
    void roundTripKeepsEveryByte_data();
    void roundTripKeepsEveryByte();
    void compressingStoresLinksWithoutFollowingThem_data();
    void compressingStoresLinksWithoutFollowingThem();
    void compressingFromTheRootAndOutsideTheBase();
    void aFailedCompressionKeepsTheOldArchive();
    void existingFilesAreNeverReplaced_data();
    void existingFilesAreNeverReplaced();
    void hostileEntriesAreRefusedBeforeAnythingIsWritten_data();
    void hostileEntriesAreRefusedBeforeAnythingIsWritten();
    void damagedArchivesFailWithoutPartialFiles_data();
    void damagedArchivesFailWithoutPartialFiles();
    void badCommandLinesFailWithAMessage_data();
    void badCommandLinesFailWithAMessage();
    void outsideToolsAcceptOurArchives_data();
    void outsideToolsAcceptOurArchives();
    void archivesOfOutsideToolsAreExtractedExactly_data();
    void archivesOfOutsideToolsAreExtractedExactly();
    void lhaEncoderEdgeCases_data();
    void lhaEncoderEdgeCases();
    void mutatedArchivesNeverWriteOutsideTheTarget_data();
    void mutatedArchivesNeverWriteOutsideTheTarget();
};

void TestArchivers::roundTripKeepsEveryByte_data() {
    QTest::addColumn<int>("format");
    QTest::newRow("ZIP") << zip;
    QTest::newRow("LHA") << lha;
}

void TestArchivers::roundTripKeepsEveryByte() {
    QFETCH(int, format);
    TestEnvironment env;
    makeSourceTree(hostOf(env, "\\My Documents"));
    env.makeFolder("\\out");
    env.makeFolder("\\x");
    // The base contains a space, which the quoting in compress keeps intact. Two files are named
    // directly and Pics is taken by wildcard, so stored names start at a.txt and Pics/.
    const QString archive = "\\out\\both" + extensionOf(format);
    const ArchiverCall made =
        compress(format, archive, "\\My Documents",
                 {"\\My Documents\\a.txt", "\\My Documents\\empty", "\\My Documents\\Pics\\*"});
    // Comparing the message before the status makes a failure print the archiver's own text.
    QCOMPARE(made.message, QString());
    QCOMPARE(made.status, ArchiverCall::Done);
    const ArchiverCall got = extract(format, archive, "\\x");
    QCOMPARE(got.message, QString());
    QCOMPARE(got.status, ArchiverCall::Done);
    // The snapshots must match entry for entry, including the empty file, the empty folder, the
    // non-ASCII name and the link.
    QCOMPARE(snapshotTree(hostOf(env, "\\x")), snapshotTree(hostOf(env, "\\My Documents")));
    struct stat st;
    QCOMPARE(::stat(hostOf(env, "\\x\\Pics\\deep\\er\\notes.txt").constData(), &st), 0);
    struct stat source;
    ::stat(hostOf(env, "\\My Documents\\Pics\\deep\\er\\notes.txt").constData(), &source);
    // Only whole seconds of the modification time are compared, for a file three folders deep.
    QCOMPARE(st.st_mtim.tv_sec, source.st_mtim.tv_sec);
}

void TestArchivers::compressingStoresLinksWithoutFollowingThem_data() {
    roundTripKeepsEveryByte_data();
}

void TestArchivers::compressingStoresLinksWithoutFollowingThem() {
    QFETCH(int, format);
    TestEnvironment env;
    env.makeFile("\\elsewhere\\secret.txt", "not to be taken along");
    env.makeFile("\\src\\tree\\plain.txt", "plain");
    const QByteArray tree = hostOf(env, "\\src\\tree");
    // A link to a folder outside, inside a compressed folder and listed itself.
    QVERIFY(::symlink(hostOf(env, "\\elsewhere").constData(), (tree + "/outside").constData()) ==
            0);
    // A relative link next to tree, named as an item of its own rather than reached through the
    // wildcard.
    QVERIFY(::symlink("tree", hostOf(env, "\\src\\listed").constData()) == 0);
    env.makeFolder("\\out");
    const QString archive = "\\out\\links" + extensionOf(format);
    QCOMPARE(compress(format, archive, "\\src", {"\\src\\tree\\*", "\\src\\listed"}).status,
             ArchiverCall::Done);

    // Extracted elsewhere, the link to an absolute path is refused: it shows
    // that the link itself was stored, and that nothing came through it.
    env.makeFolder("\\x");
    const ArchiverCall got = extract(format, archive, "\\x");
    QCOMPARE(got.status, ArchiverCall::Failed);
    QVERIFY2(got.message.contains("tree/outside"), qPrintable(got.message));
    // The refusal happens before writing, so even plain.txt must be absent.
    QVERIFY(snapshotTree(hostOf(env, "\\x")).isEmpty());

    // Without that link the tree comes back with the listed link as a link.
    QVERIFY(::unlink((tree + "/outside").constData()) == 0);
    // Compressing again to the same archive path replaces the archive made above.
    QCOMPARE(compress(format, archive, "\\src", {"\\src\\tree\\*", "\\src\\listed"}).status,
             ArchiverCall::Done);
    QCOMPARE(extract(format, archive, "\\x").status, ArchiverCall::Done);
    // The tree folder itself is stored, because the wildcard item lies below the base \src.
    const QMap<QByteArray, QByteArray> expected{
        {"tree", "folder"}, {"tree/plain.txt", "file:plain"}, {"listed", "link:tree"}};
    QCOMPARE(snapshotTree(hostOf(env, "\\x")), expected);
}

void TestArchivers::compressingFromTheRootAndOutsideTheBase() {
    TestEnvironment env;
    env.makeFile("\\top.txt", "top");
    env.makeFile("\\far\\away.txt", "away");
    env.makeFolder("\\x");
    // The root's base is a lone backslash; an item outside the base keeps its own name.
    QCOMPARE(compress(zip, "\\x.zip", "", {"\\top.txt"}).status, ArchiverCall::Done);
    QCOMPARE(compress(lha, "\\y.lzh", "\\nowhere", {"\\far\\away.txt"}).status, ArchiverCall::Done);
    // Both archives go into the same \x, so the expected tree holds one file from each.
    QCOMPARE(extract(zip, "\\x.zip", "\\x").status, ArchiverCall::Done);
    QCOMPARE(extract(lha, "\\y.lzh", "\\x").status, ArchiverCall::Done);
    const QMap<QByteArray, QByteArray> expected{{"top.txt", "file:top"}, {"away.txt", "file:away"}};
    QCOMPARE(snapshotTree(hostOf(env, "\\x")), expected);
}

void TestArchivers::aFailedCompressionKeepsTheOldArchive() {
    TestEnvironment env;
    env.makeFile("\\out\\x.zip", "the old archive");
    // The item does not exist, so the run fails, and the message must name the missing file.
    const ArchiverCall made = compress(zip, "\\out\\x.zip", "", {"\\missing.txt"});
    QCOMPARE(made.status, ArchiverCall::Failed);
    QVERIFY2(made.message.contains("missing.txt"), qPrintable(made.message));
    const QMap<QByteArray, QByteArray> expected{{"x.zip", "file:the old archive"}};
    // The snapshot of \out must hold only x.zip with its old bytes, so no partial or extra file is
    // left beside it.
    QCOMPARE(snapshotTree(hostOf(env, "\\out")), expected);
}

void TestArchivers::existingFilesAreNeverReplaced_data() {
    roundTripKeepsEveryByte_data();
}

void TestArchivers::existingFilesAreNeverReplaced() {
    QFETCH(int, format);
    TestEnvironment env;
    env.makeFile("\\src\\Pics\\one.txt", "one");
    env.makeFile("\\src\\Pics\\two.txt", "two");
    const QString archive = "\\a" + extensionOf(format);
    // With base \src, the stored names are Pics/one.txt and Pics/two.txt.
    QCOMPARE(compress(format, archive, "\\src", {"\\src\\Pics\\*"}).status, ArchiverCall::Done);
    // The folder exists (merged into); one file of the archive exists too.
    env.makeFile("\\x\\Pics\\two.txt", "mine");
    env.makeFile("\\x\\Pics\\other.txt", "other");
    const auto before = snapshotTree(hostOf(env, "\\x"));
    const ArchiverCall got = extract(format, archive, "\\x");
    // A single clash fails the whole extraction. one.txt is not written either, since \x must
    // equal its earlier snapshot.
    QCOMPARE(got.status, ArchiverCall::Failed);
    QVERIFY2(got.message.contains("Pics/two.txt") && got.message.contains("Nothing was extracted"),
             qPrintable(got.message));
    QCOMPARE(snapshotTree(hostOf(env, "\\x")), before);
    // Without the clash the archive merges into the existing folder.
    QVERIFY(QFile::remove(env.host("\\x\\Pics\\two.txt")));
    QCOMPARE(extract(format, archive, "\\x").status, ArchiverCall::Done);
    // After the clash is removed, two.txt comes from the archive and other.txt, which is not in
    // the archive, stays.
    QCOMPARE(snapshotTree(hostOf(env, "\\x")).value("Pics/two.txt"), QByteArray("file:two"));
    QCOMPARE(snapshotTree(hostOf(env, "\\x")).value("Pics/other.txt"), QByteArray("file:other"));
}

void TestArchivers::hostileEntriesAreRefusedBeforeAnythingIsWritten_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<StoredNames>("names");
    using Names = StoredNames;
    // A default-constructed QByteArray is null, which entriesOf reads as a file.
    const QByteArray file; // a null target: a file
    const Names cases[] = {
        {{"fine.txt", file}, {"../evil.txt", file}},
        {{"fine.txt", file}, {"sub/../../evil.txt", file}},
        {{"fine.txt", file}, {"sub\\..\\..\\evil.txt", file}},
        {{"fine.txt", file}, {"/tmp/tolvane-evil.txt", file}},
        {{"fine.txt", file}, {"C:/evil.txt", file}},
        {{"fine.txt", file}, {"up", "../.."}},
        {{"fine.txt", file}, {"abs", "/etc"}},
        {{"fine.txt", file}, {"sub/deeper/up", "../../../x"}},
        // A link that stays inside, then a file written through it.
        {{"here", "."}, {"here/through.txt", file}},
        {{"twice.txt", file}, {"twice.txt", file}},
    };
    // labels[i] is read for each index of cases, so the two arrays must stay in step.
    const char* const labels[] = {
        "dot-dot", "inner dot-dot", "backslash dot-dot", "absolute",       "drive letter",
        "link up", "absolute link", "deep link up",      "through a link", "the same twice"};
    // Every case is added once per format, giving 20 rows.
    for (int format : {zip, lha}) {
        for (std::size_t i = 0; i < std::size(cases); ++i)
            QTest::addRow("%s %s", format == zip ? "ZIP" : "LHA", labels[i]) << format << cases[i];
    }
}

void TestArchivers::hostileEntriesAreRefusedBeforeAnythingIsWritten() {
    QFETCH(int, format);
    QFETCH(StoredNames, names);
    TestEnvironment env;
    env.makeFile("\\content.txt", "payload");
    // The target sits three levels below \jail. Names and links that climb out of it therefore
    // still land inside the environment, where the root snapshot sees them.
    env.makeFolder("\\jail\\target\\sub\\deeper");
    const QString archive = "\\hostile" + extensionOf(format);
    QVERIFY(
        writeArchive(format, hostOf(env, archive), entriesOf(names, hostOf(env, "\\content.txt"))));
    // The whole environment root is captured, not just the target. This way a write through any
    // escape, and also fine.txt, would show up.
    const auto rootBefore = snapshotTree(QFile::encodeName(env.hostRoot()));

    const ArchiverCall got = extract(format, archive, "\\jail\\target\\sub\\deeper");
    QCOMPARE(got.status, ArchiverCall::Failed);
    QVERIFY2(got.message.contains("Nothing was extracted"), qPrintable(got.message));
    QCOMPARE(snapshotTree(QFile::encodeName(env.hostRoot())), rootBefore);
    // The absolute name points outside the environment, so that one path is checked directly.
    QVERIFY(!QFile::exists("/tmp/tolvane-evil.txt"));
}

void TestArchivers::damagedArchivesFailWithoutPartialFiles_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("damage");
    for (int format : {zip, lha}) {
        for (const char* damage : {"truncated", "bad CRC"})
            QTest::addRow("%s %s", format == zip ? "ZIP" : "LHA", damage) << format << damage;
    }
}

void TestArchivers::damagedArchivesFailWithoutPartialFiles() {
    QFETCH(int, format);
    QFETCH(QString, damage);
    TestEnvironment env;
    // second.txt is much larger than first.txt, so most of the archive's bytes belong to its data.
    const QByteArray big = compressibleBytes(200000, 9);
    env.makeFile("\\src\\first.txt", "first");
    env.makeFile("\\src\\second.txt", big);
    const QString archive = "\\d" + extensionOf(format);
    QCOMPARE(compress(format, archive, "\\src", {"\\src\\first.txt", "\\src\\second.txt"}).status,
             ArchiverCall::Done);
    // The archive is rewritten in place: read whole, damaged in memory, emptied with resize(0),
    // then written from offset 0.
    QFile file(env.host(archive));
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    if (damage == "truncated") {
        bytes.truncate(bytes.size() / 2);
    } else {
        // A byte in the middle of the big entry's compressed data.
        const qsizetype at = bytes.size() / 2;
        // XOR with 0x10 flips one bit and keeps the size, so only the archive's data check can
        // notice it.
        bytes[at] = char(bytes[at] ^ 0x10);
    }
    file.resize(0);
    file.seek(0);
    file.write(bytes);
    file.close();

    env.makeFolder("\\x");
    const ArchiverCall got = extract(format, archive, "\\x");
    QCOMPARE(got.status, ArchiverCall::Failed);
    QVERIFY(!got.message.isEmpty());
    const auto extracted = snapshotTree(hostOf(env, "\\x"));
    // Whatever came out before the damage is whole; the damaged file is not there at all.
    QVERIFY(!extracted.contains("second.txt"));
    // Every entry found must be first.txt with its full text. An empty result also passes, but a
    // folder or any other entry fails.
    for (auto it = extracted.cbegin(); it != extracted.cend(); ++it)
        QCOMPARE(it.value(), QByteArray("file:first"));
}

void TestArchivers::badCommandLinesFailWithAMessage_data() {
    QTest::addColumn<QString>("line");
    QTest::newRow("empty") << "";
    QTest::newRow("unknown command") << "x \"\\a.zip\" \"\\\"";
    // The archive quote runs on into the target, so the line ends inside an open quote.
    QTest::newRow("unclosed quote") << "e \"\\a.zip \"\\x\\";
    QTest::newRow("extract without target") << "e \"\\a.zip\"";
    // The command is complete, but no item follows the base.
    QTest::newRow("compress without items") << "a \"\\a.zip\" \"\\\" ";
    QTest::newRow("path leaving the root") << "e \"\\..\\..\\a.zip\" \"\\\"";
    QTest::newRow("missing archive") << "e \"\\none.zip\" \"\\\"";
}

void TestArchivers::badCommandLinesFailWithAMessage() {
    QFETCH(QString, line);
    TestEnvironment env;
    // Each line goes straight to both formats' entry points, bypassing the quoting done by
    // compress and extract. It runs in a fresh environment where neither archive exists.
    for (int format : {zip, lha}) {
        const ArchiverCall got = callArchiver(archiveFormat(format), line);
        QCOMPARE(got.status, ArchiverCall::Failed);
        QVERIFY(!got.message.isEmpty());
    }
}

void TestArchivers::outsideToolsAcceptOurArchives_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments");
    // Both tools are run in test mode, and the archive's host path is appended as the last
    // argument.
    QTest::newRow("unzip -t") << zip << "unzip" << QStringList{"-t"};
    QTest::newRow("lhasa t") << lha << "lhasa" << QStringList{"t"};
}

void TestArchivers::outsideToolsAcceptOurArchives() {
    QFETCH(int, format);
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);
    // The row is skipped rather than failed when the tool is not on PATH.
    if (QStandardPaths::findExecutable(tool).isEmpty())
        QSKIP(qPrintable(tool + " is not installed (scripts/install-deps installs it)"));
    TestEnvironment env;
    makeSourceTree(hostOf(env, "\\src"));
    const QString archive = "\\ours" + extensionOf(format);
    QCOMPARE(compress(format, archive, "\\src", {"\\src\\a.txt", "\\src\\empty", "\\src\\Pics\\*"})
                 .status,
             ArchiverCall::Done);
    QByteArray said;
    // The tool's output is kept so the names it tested can be checked.
    QVERIFY(runTool(tool, arguments + QStringList{env.host(archive)}, env.hostRoot(), &said));
    // Every file was tested, the big one too.
    QVERIFY2(said.contains("notes.txt"), said.constData());
}

void TestArchivers::archivesOfOutsideToolsAreExtractedExactly_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments");
    // zip options: -r recurses into Pics, -y stores links as links, -q keeps it quiet.
    QTest::newRow("zip -r") << zip << "zip" << QStringList{"-r", "-y", "-q"};
    QTest::newRow("jlha a") << lha << "jlha" << QStringList{"a"};
}

void TestArchivers::archivesOfOutsideToolsAreExtractedExactly() {
    QFETCH(int, format);
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);
    if (QStandardPaths::findExecutable(tool).isEmpty())
        QSKIP(qPrintable(tool + " is not installed (scripts/install-deps installs it)"));
    TestEnvironment env;
    const QByteArray src = hostOf(env, "\\src");
    makeSourceTree(src);
    if (format == lha) // jlha stores what a link points to, not the link
        QVERIFY(::unlink((src + "/Pics/link-to-a").constData()) == 0);
    const QString archive = env.host("\\theirs" + extensionOf(format));
    // The tool runs inside src, so it stores the relative names a.txt, empty and Pics.
    QVERIFY(runTool(tool, arguments + QStringList{archive, "a.txt", "empty", "Pics"},
                    QString::fromUtf8(src)));
    env.makeFolder("\\x");
    // The archive was made on the host path, but it is extracted through the program's device
    // path.
    const ArchiverCall got = extract(format, "\\theirs" + extensionOf(format), "\\x");
    // An empty message confirms the extraction went through, and the tree comparison shows it was
    // exact.
    QCOMPARE(got.message, QString());
    QCOMPARE(snapshotTree(hostOf(env, "\\x")), snapshotTree(src));
}

void TestArchivers::lhaEncoderEdgeCases_data() {
    QTest::addColumn<QByteArray>("content");
    // 8192 random bytes, used to place repeats at set distances.
    const QByteArray window = randomBytes(8192, 11);
    QByteArray everyByte;
    // Since 7 and 256 share no factor, (i * 7) % 256 runs through all 256 byte values in every
    // stretch of 256 bytes.
    for (int i = 0; i < 70000; ++i)
        everyByte += char((i * 7) % 256);
    QTest::newRow("one byte") << QByteArray("x");
    QTest::newRow("three bytes") << QByteArray("abc");
    QTest::newRow("one repeat") << QByteArray("abcabcabcabc");
    // Blocks made of one symbol alone, for the literals and the positions.
    QTest::newRow("5 MB of zeros") << QByteArray(5 * 1024 * 1024, '\0');
    QTest::newRow("every byte value") << everyByte;
    // Repeats just inside and just beyond the window.
    QTest::newRow("window apart") << window + window + window.left(100);
    // The full copy starts at 8191, matching the truncated first copy 8191 bytes back. The
    // 3000-byte tail starts at 16383, 8192 bytes after it.
    QTest::newRow("window less one apart") << window.left(8191) + window + window.left(3000);
    QTest::newRow("long text") << compressibleBytes(1500000, 12);
}

void TestArchivers::lhaEncoderEdgeCases() {
    QFETCH(QByteArray, content);
    TestEnvironment env;
    env.makeFile("\\src\\data.bin", content);
    QCOMPARE(compress(lha, "\\edge.lzh", "\\src", {"\\src\\data.bin"}).status, ArchiverCall::Done);
    env.makeFolder("\\x");
    QCOMPARE(extract(lha, "\\edge.lzh", "\\x").message, QString());
    // The extracted file must equal the input byte for byte, compared through its snapshot value.
    QVERIFY(snapshotTree(hostOf(env, "\\x")).value("data.bin") == "file:" + content);
    // The extra check with lhasa runs only when it is installed. Without it, only the round trip
    // is tested.
    if (!QStandardPaths::findExecutable("lhasa").isEmpty())
        QVERIFY(runTool("lhasa", {"t", env.host("\\edge.lzh")}, env.hostRoot()));
}

void TestArchivers::mutatedArchivesNeverWriteOutsideTheTarget_data() {
    roundTripKeepsEveryByte_data();
}

void TestArchivers::mutatedArchivesNeverWriteOutsideTheTarget() {
    QFETCH(int, format);
    TestEnvironment env;
    env.makeFile("\\src\\a.txt", "hello");
    env.makeFile("\\src\\sub\\text.txt", compressibleBytes(20000, 5));
    env.makeFile("\\src\\sub\\noise.bin", randomBytes(3000, 6));
    // A relative link to a file in the same folder, so the seed archive holds a link entry that
    // mutations can corrupt.
    QVERIFY(::symlink("text.txt", hostOf(env, "\\src\\sub\\link").constData()) == 0);
    const QString archive = "\\seed" + extensionOf(format);
    QCOMPARE(compress(format, archive, "\\src", {"\\src\\a.txt", "\\src\\sub\\*"}).status,
             ArchiverCall::Done);
    QFile seedFile(env.host(archive));
    QVERIFY(seedFile.open(QIODevice::ReadOnly));
    const QByteArray seed = seedFile.readAll();
    seedFile.close();

    // A short, reproducible run: flipped bytes, runs of bytes overwritten,
    // cut ends and spliced copies of the archive's own bytes.
    std::mt19937 random(format * 7919u);
    const int rounds = 400;
    const QString mutated = "\\m" + extensionOf(format);
    for (int round = 0; round < rounds; ++round) {
        QByteArray bytes = seed;
        // Each round applies one to four edits to a fresh copy of the seed.
        const int edits = 1 + int(random() % 4);
        for (int edit = 0; edit < edits; ++edit) {
            // bytes is never empty: truncation keeps at least one byte and insertion only grows
            // it. The modulo therefore never divides by zero.
            const qsizetype at = qsizetype(random() % std::uint32_t(bytes.size()));
            switch (random() % 4) {
            case 0:
                // Flips one bit chosen from the eight.
                bytes[at] = char(bytes[at] ^ char(1u << (random() % 8)));
                break;
            case 1:
                // Overwrites up to 8 bytes with random values, stopping at the end of the data.
                for (qsizetype i = at; i < bytes.size() && i < at + 8; ++i)
                    bytes[i] = char(random());
                break;
            case 2:
                // Keeps the first at bytes, or one byte when at is zero.
                bytes.truncate(qMax<qsizetype>(at, 1));
                break;
            default:
                // Inserts up to 16 bytes copied from a random offset of the seed. Fewer bytes are
                // inserted near the seed's end.
                bytes.insert(at, seed.mid(qsizetype(random() % std::uint32_t(seed.size())), 16));
                break;
            }
        }
        QFile file(env.host(mutated));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        // \jail is removed and made again each round, so every extraction starts from an empty
        // target. Leftovers from an earlier round cannot affect the next one.
        QDir(env.host("\\jail")).removeRecursively();
        env.makeFolder("\\jail\\target");
        const ArchiverCall got = extract(format, mutated, "\\jail\\target");
        // Either outcome is allowed, but a failure must explain itself.
        if (got.status != ArchiverCall::Done)
            QVERIFY(!got.message.isEmpty());
        // Only the target may have changed.
        const auto jail = snapshotTree(hostOf(env, "\\jail"));
        for (auto it = jail.cbegin(); it != jail.cend(); ++it)
            QVERIFY2(it.key() == "target" || it.key().startsWith("target/"), it.key().constData());
        // Any link that was extracted must be relative and contain no "..", so it cannot point out
        // of the target.
        for (const auto& [name, content] :
             snapshotTree(hostOf(env, "\\jail\\target")).asKeyValueRange()) {
            if (content.startsWith("link:"))
                QVERIFY2(!content.startsWith("link:/") && !content.contains(".."),
                         content.constData());
        }
    }
    // src still holds its five entries: a.txt, sub and the three entries in sub. This shows no
    // round touched the source.
    QCOMPARE(snapshotTree(hostOf(env, "\\src")).size(), 5);
}

// QTEST_MAIN builds the application and runs every private slot in order. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestArchivers)
#include "test_archivers.moc"
