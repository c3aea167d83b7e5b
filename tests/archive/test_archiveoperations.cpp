// The program's side of archives: the command lines, where archives are
// extracted, the messages, the save dialog and the presence of the libraries.

#include "archivetree.h"

#include "archive/archivecommandlines.h"
#include "archive/archivecommands.h"
#include "archive/archiveformat.h"
#include "archive/archiveoperations.h"
#include "archive/archivercall.h"
#include "archive/archiverlibs.h"
#include "platform/devicepath.h"
#include "platform/registry.h"
#include "testsupport/modaldialog.h"
#include "testsupport/testenvironment.h"
#include "view/folderview.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Marks both archiver libraries as present for a view's setArchivers.
const ArchiverLibs both{true, true};

// Only kind, folder and name matter to the code under test; the remaining fields stay zero.
FileOpEntry fileEntry(const QString& folder, const QString& name) {
    return {0, File, folder, name, 0};
}

FileOpEntry folderEntry(const QString& folder, const QString& name) {
    return {0, Folder, folder, name, 0};
}

// A ZIP or LHA archive at `archive` holding "inside.txt" with `content`.
void makeArchive(const TestEnvironment& env, const QString& archive, const QByteArray& content) {
    env.makeFile("\\made\\inside.txt", content);
    env.makeFolder(DevicePath::parentOf(archive));
    const int format = archive.endsWith(".lzh", Qt::CaseInsensitive) ? 1 : 2;
    const ArchiverCall made =
        callArchiver(archiveFormat(format),
                     compressCommandLine(archive, "\\made",
                                         compressListItem(fileEntry("\\made", "inside.txt"))));
    QCOMPARE(made.status, ArchiverCall::Done);
    QDir(env.host("\\made")).removeRecursively();
}

// A missing file yields a marker instead of empty bytes, so a QCOMPARE shows it as missing rather
// than as an empty file.
QByteArray fileContent(const TestEnvironment& env, const QString& devicePath) {
    QFile file(env.host(devicePath));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Answers the save dialogs that open while it lives with a device path (or
// cancels them) and remembers what the last one showed.
class SaveDialogAnswer {
public:
    // An empty devicePath leaves m_host empty, which makes every dialog cancelled.
    explicit SaveDialogAnswer(const TestEnvironment& env, const QString& devicePath = {})
        : m_host(devicePath.isEmpty() ? QString() : env.host(devicePath)),
          m_token(std::make_shared<bool>(true)) {
        poll();
    }
    ~SaveDialogAnswer() { *m_token = false; }

    bool answered = false;
    QString title;
    QStringList filters;
    QString folder;

private:
    // Keeps polling every 20 ms after answering as well. A dialog that did not close is answered
    // again, and later save dialogs are answered too. The public fields therefore describe the
    // last dialog seen.
    void poll() {
        std::weak_ptr<bool> token = m_token;
        QTimer::singleShot(20, [this, token] {
            // The token expires once the object and its shared_ptr are gone, so a queued timer
            // never touches a destroyed object.
            if (token.expired())
                return;
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                poll();
                return;
            }
            answered = true;
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            folder = dialog->directory().absolutePath();
            if (m_host.isEmpty()) {
                dialog->reject();
            } else {
                // As a user does: go to the folder, type the name, press Save.
                const QFileInfo file(m_host);
                dialog->setDirectory(file.absolutePath());
                // Without a line edit of this name, accepting keeps whatever name the dialog
                // already holds.
                if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    name->setText(file.fileName());
                static_cast<QDialog*>(dialog)->accept();
            }
            // A dialog still reading its folder may not take the answer yet: again then.
            poll();
        });
    }

    QString m_host;
    std::shared_ptr<bool> m_token;
};

} // namespace

class TestArchiveOperations : public QObject {
    Q_OBJECT
private slots:
    void commandLines_data();
    void commandLines();
    void extractionFolders_data();
    void extractionFolders();
    void entriesThatNoLongerExistAreLeftOut();
    void createFolderPath_data();
    void createFolderPath();
    void librariesAreFoundInTheLibraryFolder();
    void extractingWithTheDefaultsCreatesTheExtractionFolder();
    void extractingInPlaceIntoAFolderOfItsOwn();
    void everyArchiveOfTheSelectionIsExtracted();
    void archivesOfAMissingLibraryAreSkippedSilently();
    void failuresShowTheirMessage_data();
    void failuresShowTheirMessage();
    void openFlagListsTheExtractionFolder();
    void compressingAsksForTheArchiveName_data();
    void compressingAsksForTheArchiveName();
    void aCancelledSaveDialogCompressesNothing();
    void openingATypedArchivePathExtractsThatArchive();
    void theCommandsActOnTheSelectionAndListTheFolderAgain();
};

// Compress lines are "a", then the archive, then the base folder with a trailing backslash, then
// each item quoted with a trailing space; a folder item becomes "folder\*". An empty base means
// the root "\". Extract lines are "e", the archive and the destination with its trailing
// backslash.
void TestArchiveOperations::commandLines_data() {
    QTest::addColumn<QString>("built");
    QTest::addColumn<QString>("expected");
    const QString list = compressListItem(fileEntry("\\My Documents", "a.txt")) +
                         compressListItem(folderEntry("\\My Documents", "Pics"));
    QTest::newRow("compress")
        << compressCommandLine("\\My Documents\\x.zip", "\\My Documents", list)
        << R"(a "\My Documents\x.zip" "\My Documents\" "\My Documents\a.txt" "\My Documents\Pics\*" )";
    QTest::newRow("compress from the root")
        << compressCommandLine("\\x.zip", "", compressListItem(fileEntry("", "a.txt")))
        << R"(a "\x.zip" "\" "\a.txt" )";
    QTest::newRow("extract with the defaults")
        << extractCommandLine("\\Data\\pics.zip", extractionFolder("\\Temp", "pics.zip", false))
        << R"(e "\Data\pics.zip" "\Temp\")";
    QTest::newRow("extract in place into its own folder")
        << extractCommandLine("\\Data\\pics.zip", extractionFolder("\\Data", "pics.zip", true))
        << R"(e "\Data\pics.zip" "\Data\pics\")";
}

void TestArchiveOperations::commandLines() {
    QFETCH(QString, built);
    QFETCH(QString, expected);
    QCOMPARE(built, expected);
}

// With autoFolder, the name minus its last extension is added as a subfolder: "a.b.LZH" gives
// "a.b". A name that is all extension, like ".zip", adds nothing. An empty base gives "\".
void TestArchiveOperations::extractionFolders_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("autoFolder");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "\\Temp"
                           << "pics.zip" << false << "\\Temp\\";
    QTest::newRow("own folder") << "\\Temp"
                                << "pics.zip" << true << "\\Temp\\pics\\";
    QTest::newRow("last dot only") << "\\Temp"
                                   << "a.b.LZH" << true << "\\Temp\\a.b\\";
    QTest::newRow("root") << ""
                          << "pics.zip" << false << "\\";
    QTest::newRow("all extension") << "\\Temp"
                                   << ".zip" << true << "\\Temp\\";
}

void TestArchiveOperations::extractionFolders() {
    QFETCH(QString, base);
    QFETCH(QString, name);
    QFETCH(bool, autoFolder);
    QFETCH(QString, expected);
    QCOMPARE(extractionFolder(base, name, autoFolder), expected);
}

// The predicate receives each entry's full device path. Entries it rejects are dropped and the
// rest keep their order.
void TestArchiveOperations::entriesThatNoLongerExistAreLeftOut() {
    const std::vector<FileOpEntry> entries{fileEntry("\\d", "gone.txt"), folderEntry("\\d", "kept"),
                                           fileEntry("\\d", "also.txt")};
    const QString list = compressFileList(
        entries, [](const QString& path) { return path != QStringLiteral("\\d\\gone.txt"); });
    QCOMPARE(list, QString(R"("\d\kept\*" "\d\also.txt" )"));
}

// With a trailing backslash, every component is created. Without one, the last component counts as
// a file name, so only \a\b is made. A path running through a file fails.
void TestArchiveOperations::createFolderPath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("created");
    QTest::addColumn<QStringList>("folders");
    QTest::newRow("trailing backslash") << "\\a\\b\\c\\" << true << QStringList{"\\a\\b\\c"};
    QTest::newRow("without") << "\\a\\b\\c" << true << QStringList{"\\a\\b"};
    QTest::newRow("through a file") << "\\file.txt\\sub\\" << false << QStringList{};
}

void TestArchiveOperations::createFolderPath() {
    QFETCH(QString, path);
    QFETCH(bool, created);
    QFETCH(QStringList, folders);
    TestEnvironment env;
    env.makeFile("\\file.txt");
    QCOMPARE(CreateFolderPath(path), created);
    for (const QString& folder : folders)
        QVERIFY(QFileInfo(env.host(folder)).isDir());
    // \a\b\c may exist only when the path ended with a backslash.
    QVERIFY(!QFileInfo::exists(env.host("\\a\\b\\c")) || path.endsWith('\\'));
}

// The library-path variable, pointed at an empty folder, makes find() report neither library. The
// scope guard unsets it again for later tests.
void TestArchiveOperations::librariesAreFoundInTheLibraryFolder() {
    const ArchiverLibs built = ArchiverLibs::find();
    QVERIFY(built.lha && built.zip);
    QTemporaryDir empty;
    qputenv("TOLVANE_LIBRARY_PATH", QFile::encodeName(empty.path()));
    const auto restore = qScopeGuard([] { qunsetenv("TOLVANE_LIBRARY_PATH"); });
    const ArchiverLibs none = ArchiverLibs::find();
    QVERIFY(!none.lha && !none.zip && !none.AnyArchiver());
    QVERIFY(built.HasArchiver(1) && built.HasArchiver(2) && built.HasArchiver(0));
}

// ExtractEntries' flags are, in order: open the result, add an own folder, and extract next to the
// archive. All false extracts into the given folder itself, creating it.
void TestArchiveOperations::extractingWithTheDefaultsCreatesTheExtractionFolder() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    FolderView view(registry);
    view.setArchivers(both);
    makeArchive(env, "\\Data\\pics.zip", "from pics");
    ArchiveContext context{view};
    QVERIFY(
        ExtractEntries(context, {fileEntry("\\Data", "pics.zip")}, false, false, false, "\\Temp"));
    QCOMPARE(fileContent(env, "\\Temp\\inside.txt"), QByteArray("from pics"));
}

// Extracting in place puts the archive's own folder next to it in \Data; the given folder \Temp is
// never created.
void TestArchiveOperations::extractingInPlaceIntoAFolderOfItsOwn() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    FolderView view(registry);
    view.setArchivers(both);
    makeArchive(env, "\\Data\\pics.LZH", "lha inside");
    ArchiveContext context{view};
    QVERIFY(
        ExtractEntries(context, {fileEntry("\\Data", "pics.LZH")}, false, true, true, "\\Temp"));
    QCOMPARE(fileContent(env, "\\Data\\pics\\inside.txt"), QByteArray("lha inside"));
    QVERIFY(!QFileInfo::exists(env.host("\\Temp")));
}

// The text file and the folder whose name ends in ".zip" are passed over without a message. The
// extension match ignores case, as two.ZIP shows. \Temp ends up holding exactly one folder per
// archive.
void TestArchiveOperations::everyArchiveOfTheSelectionIsExtracted() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    FolderView view(registry);
    view.setArchivers(both);
    makeArchive(env, "\\Data\\one.zip", "one");
    makeArchive(env, "\\Data\\two.ZIP", "two");
    env.makeFile("\\Data\\notes.txt", "text");
    env.makeFolder("\\Data\\folder.zip");
    ArchiveContext context{view};
    ModalDialogAnswer noMessage;
    QVERIFY(ExtractEntries(context,
                           {fileEntry("\\Data", "one.zip"), fileEntry("\\Data", "notes.txt"),
                            folderEntry("\\Data", "folder.zip"), fileEntry("\\Data", "two.ZIP")},
                           false, true, false, "\\Temp"));
    QCOMPARE(fileContent(env, "\\Temp\\one\\inside.txt"), QByteArray("one"));
    QCOMPARE(fileContent(env, "\\Temp\\two\\inside.txt"), QByteArray("two"));
    QCOMPARE(QDir(env.host("\\Temp")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList({"one", "two"}));
    QVERIFY(!noMessage.answered());
}

// With the ZIP library marked absent, the call fails without any message and creates no folder.
// qWait leaves time for a message that should not come.
void TestArchiveOperations::archivesOfAMissingLibraryAreSkippedSilently() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    FolderView view(registry);
    view.setArchivers({true, false});
    makeArchive(env, "\\Data\\pics.zip", "zip");
    ArchiveContext context{view};
    ModalDialogAnswer noMessage;
    QVERIFY(
        !ExtractEntries(context, {fileEntry("\\Data", "pics.zip")}, false, false, false, "\\Temp"));
    QTest::qWait(100);
    QVERIFY(!noMessage.answered());
    QVERIFY(!QFileInfo::exists(env.host("\\Temp")));
}

// "missing" points the library path at an empty folder. "no entry point" puts the LHA library
// there under the ZIP library's name, so loading succeeds but the lookup fails. "blocked folder"
// extracts below a file. "damaged" replaces the archive with plain text.
void TestArchiveOperations::failuresShowTheirMessage_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("message");
    QTest::newRow("library missing now") << "missing"
                                         << "UNZIP.DLL is not found.";
    QTest::newRow("library without its entry point") << "no entry point"
                                                     << "UNZIP.DLL has no entry point UnZip.";
    QTest::newRow("folder cannot be made") << "blocked folder"
                                           << "'Extraction to folder' is not found.";
    QTest::newRow("the library's own message") << "damaged"
                                               << "The archive cannot be read";
}

void TestArchiveOperations::failuresShowTheirMessage() {
    QFETCH(QString, situation);
    QFETCH(QString, message);
    TestEnvironment env;
    Registry registry(env.registryFile());
    FolderView view(registry);
    view.setArchivers(both);
    makeArchive(env, "\\Data\\pics.zip", "zip");
    QTemporaryDir libraries;
    // The guard is set up before any branch may set the variable, so every row leaves it unset.
    const auto restore = qScopeGuard([] { qunsetenv("TOLVANE_LIBRARY_PATH"); });
    QString extractionFolder = "\\Temp";
    if (situation != "damaged" && situation != "blocked folder")
        qputenv("TOLVANE_LIBRARY_PATH", QFile::encodeName(libraries.path()));
    if (situation == "no entry point") {
        const QString lha = QCoreApplication::applicationDirPath() + "/../lib/libunlha.so";
        QVERIFY(QFile::link(lha, libraries.path() + "/libunzip.so"));
    } else if (situation == "blocked folder") {
        env.makeFile("\\file.txt");
        extractionFolder = "\\file.txt\\sub";
    } else if (situation == "damaged") {
        env.makeFile("\\Data\\pics.zip", "no archive at all");
    }
    ArchiveContext context{view};
    ModalDialogAnswer answer;
    QVERIFY(!ExtractEntries(context, {fileEntry("\\Data", "pics.zip")}, false, false, false,
                            extractionFolder));
    QVERIFY(answer.answered());
    QVERIFY2(answer.texts().join('|').contains(message), qPrintable(answer.texts().join('|')));
    // Failure messages carry no title.
    QCOMPARE(answer.title(), QString());
}

// With the open flag set, the view lists the extraction folder, written without its trailing
// backslash.
void TestArchiveOperations::openFlagListsTheExtractionFolder() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    FolderView view(registry);
    view.setArchivers(both);
    makeArchive(env, "\\Data\\pics.zip", "zip");
    view.list("\\Data", 1);
    ArchiveContext context{view};
    QVERIFY(
        ExtractEntries(context, {fileEntry("\\Data", "pics.zip")}, true, true, false, "\\Temp"));
    QCOMPARE(view.currentPath(), QString("\\Temp\\pics"));
}

// A typed name without an extension gets the format's extension added. The dialog's first filter
// names the chosen format.
void TestArchiveOperations::compressingAsksForTheArchiveName_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("filter");
    QTest::newRow("ZIP, extension added") << 2 << "\\Out\\new"
                                          << "\\Out\\new.zip"
                                          << "ZIP Files(*.zip)";
    QTest::newRow("LHA") << 1 << "\\Out\\new.lzh"
                         << "\\Out\\new.lzh"
                         << "LHA Files(*.lzh)";
}

void TestArchiveOperations::compressingAsksForTheArchiveName() {
    QFETCH(int, format);
    QFETCH(QString, typed);
    QFETCH(QString, archive);
    QFETCH(QString, filter);
    TestEnvironment env;
    Registry registry(env.registryFile());
    FolderView view(registry);
    view.setArchivers(both);
    env.makeFile("\\My Documents\\a.txt", "a");
    env.makeFile("\\My Documents\\Pics\\p.txt", "p");
    env.makeFolder("\\Out");
    ArchiveContext context{view};
    // vanished.txt no longer exists and is left out silently. The dialog opens in the source
    // folder, and extracting the result afterwards gives back exactly the two files and the
    // folder.
    SaveDialogAnswer dialog(env, typed);
    QVERIFY(CompressEntries(context, "\\My Documents",
                            {fileEntry("\\My Documents", "a.txt"),
                             folderEntry("\\My Documents", "Pics"),
                             fileEntry("\\My Documents", "vanished.txt")},
                            format, true));
    QVERIFY(dialog.answered);
    QCOMPARE(dialog.title, QString("Compress Filename"));
    QCOMPARE(dialog.filters.value(0), filter);
    QCOMPARE(dialog.folder, env.host("\\My Documents"));
    // The open flag lists the archive's folder.
    QCOMPARE(view.currentPath(), QString("\\Out"));

    QVERIFY(ExtractEntries(context, {fileEntry("\\Out", DevicePath::lastComponent(archive))}, false,
                           false, false, "\\x"));
    const QMap<QByteArray, QByteArray> expected{
        {"a.txt", "file:a"}, {"Pics", "folder"}, {"Pics/p.txt", "file:p"}};
    QCOMPARE(snapshotTree(QFile::encodeName(env.host("\\x"))), expected);
}

// Cancelling returns false and writes nothing. When no selected entry exists any more, the dialog
// is not shown at all.
void TestArchiveOperations::aCancelledSaveDialogCompressesNothing() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    FolderView view(registry);
    view.setArchivers(both);
    env.makeFile("\\d\\a.txt", "a");
    ArchiveContext context{view};
    SaveDialogAnswer cancel(env);
    QVERIFY(!CompressEntries(context, "\\d", {fileEntry("\\d", "a.txt")}, 2, false));
    QVERIFY(cancel.answered);
    QCOMPARE(QDir(env.host("\\d")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{"a.txt"});
    // Nothing left to compress: no dialog at all.
    SaveDialogAnswer none(env);
    QVERIFY(!CompressEntries(context, "\\d", {fileEntry("\\d", "gone.txt")}, 2, false));
    QTest::qWait(100);
    QVERIFY(!none.answered);
}

// With nothing selected, the typed archive is extracted into the compressFolder setting.
void TestArchiveOperations::openingATypedArchivePathExtractsThatArchive() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    FolderView view(registry);
    view.setArchivers(both);
    view.settings().compressFolder = "\\Temp";
    makeArchive(env, "\\Data\\typed.zip", "typed");
    view.list("\\Data", 1); // nothing selected
    ArchiveContext context{view};
    QVERIFY(ExtractOpenedArchive(context, "\\Data\\typed.zip"));
    QCOMPARE(fileContent(env, "\\Temp\\inside.txt"), QByteArray("typed"));
}

// The settings choose LHA, in-place extraction and an own folder per archive. After each command
// the view is listed again, which names() reads from the model.
void TestArchiveOperations::theCommandsActOnTheSelectionAndListTheFolderAgain() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    FolderView view(registry);
    view.setArchivers(both);
    view.settings().view.ArchiveFormat = 1;
    view.settings().view.ExtractInPlace = 1;
    view.settings().view.AutoCreateFolder = 1;
    env.makeFile("\\Data\\a.txt", "a");
    env.makeFile("\\Data\\b.txt", "b");
    view.list("\\Data", 1);
    // Clears the selection first, so only the named row is selected when a command runs.
    const auto select = [&](const QString& name) {
        view.selection().clearSelection();
        for (int row = 0; row < view.model().size(); ++row) {
            if (view.model().item(row).name == name)
                view.selection().select(view.model().index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    };
    const auto names = [&] {
        QStringList listed;
        for (int row = 0; row < view.model().size(); ++row)
            listed.append(view.model().item(row).name);
        listed.sort();
        return listed;
    };
    select("a.txt");
    ArchiveContext context{view};
    {
        // The block ends this answerer's life before extraction, so it cannot answer a later
        // dialog.
        SaveDialogAnswer dialog(env, "\\Data\\both.lzh");
        QVERIFY(CompressSelection(context));
    }
    // The new archive is listed; extracting it next to itself makes its folder.
    QCOMPARE(names(), QStringList({"a.txt", "b.txt", "both.lzh"}));
    select("both.lzh");
    QVERIFY(ExtractSelection(context));
    QCOMPARE(names(), QStringList({"a.txt", "b.txt", "both", "both.lzh"}));
    QCOMPARE(fileContent(env, "\\Data\\both\\a.txt"), QByteArray("a"));
}

QTEST_MAIN(TestArchiveOperations)
#include "test_archiveoperations.moc"
