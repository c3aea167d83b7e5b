/*
 * Tests how device paths and registry commands turn into launches: parsing open commands, icon
 * locations and shortcut targets, the registry scans behind Choose Program, and
 * ShellExecute::plan's choice between a program, the desktop's default handler and nothing. Host
 * names that are not UTF-8 or hold a backslash are written byte for byte, listed through DeviceFs,
 * and followed through OpenFile, ShellExecute and ShellInfo to check that the exact host file is
 * reached. DesktopStandIn takes over file: URLs so desktop opens are recorded, and
 * NativeExecutable is given handler folders built in temporary directories.
 */
#include "platform/devicefs.h"
#include "platform/devicepath.h"
#include "platform/hostencoding.h"
#include "platform/registry.h"
#include "platform/shellinfo.h"
#include "platform/shortcutfile.h"
#include "shell/associations.h"
#include "shell/nativeexecutable.h"
#include "shell/opencommand.h"
#include "shell/openfile.h"
#include "shell/parameterdialog.h"
#include "shell/shellexecute.h"
#include "testsupport/classesroot.h"
#include "testsupport/testenvironment.h"
#include "view/folderview.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The device folder where bare program names such as pword.exe are looked up.
const QString windows = "\\Windows";

// Content for a shell script: in these tests the execute bit alone does not make such a file a
// program.
const QByteArray script = "#!/bin/sh\n";
// The start of an ELF file: all that tells a native executable from the rest.
const QByteArray elf = QByteArray("\177ELF\2\1\1", 7) + QByteArray(57, '\0');

// Defaults to the script content, so a file made executable this way is not native unless given
// elf.
void makeExecutable(const TestEnvironment& env, const QString& devicePath,
                    const QByteArray& content = script) {
    env.makeFile(devicePath, content);
    QFile::setPermissions(env.host(devicePath),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Returns a marker instead of an empty value when a device path has no host form, so a failed
// mapping shows in the comparison.
QByteArray hostBytes(const QString& devicePath) {
    return DevicePath::toHostBytes(devicePath).value_or("<no host path>");
}

// Qt's file classes cannot reach every host name: these go by the bytes.
bool writeRaw(const QByteArray& hostPath, const QByteArray& content, mode_t mode = 0644) {
    // O_EXCL makes creation fail if the name already exists, so a leftover file is never silently
    // reused.
    const int fd = ::open(hostPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    // A short write counts as failure; close runs even then, and its result must be good too.
    const bool written = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    return ::close(fd) == 0 && written;
}

// Reads to end of file in 4096-byte chunks; a read error ends the loop like end of file, keeping
// what was read.
QByteArray rawContent(const QByteArray& hostPath) {
    const int fd = ::open(hostPath.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "<missing>";
    QByteArray content;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        content.append(buffer, got);
    ::close(fd);
    return content;
}

// The host path a "file:" URL names, byte for byte.
QByteArray hostPathOf(const QUrl& url) {
    // Only a file: URL with an empty host names a local file; anything else comes back as marked
    // text that no host path equals.
    if (url.scheme() != QLatin1String("file") || !url.host().isEmpty())
        return "<not a local file: " + url.toEncoded() + ">";
    // The path is taken percent-encoded and decoded straight to bytes, so names that are not UTF-8
    // come back unchanged rather than through QString.
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
}

// Host names that a lossy or splitting mapping confuses with one another.
const QList<std::pair<const char*, QByteArray>> awkwardHostNames = {
    {"plain", "plain.txt"},
    {"byte that is not UTF-8", "caf\xe9.txt"},
    {"its lossy reading", "caf\xef\xbf\xbd.txt"},
    {"made of U+FFFD", "\xef\xbf\xbd\xef\xbf\xbd.txt"},
    {"backslash", "x\\y.txt"},
    {"lone 0xFF", "\xff.txt"},
};

// Shared data function: each awkward name becomes a row tagged with its description.
void awkwardNameRows() {
    QTest::addColumn<QByteArray>("hostName");
    for (const auto& [tag, name] : awkwardHostNames)
        QTest::newRow(tag) << name;
}

// Qt cannot remove names that are not UTF-8: the device root goes by its bytes.
auto removedByBytes(const TestEnvironment& env) {
    // The root is captured as bytes and removed with std::filesystem, errors ignored, when the
    // returned guard is destroyed; callers keep it in a named const so it lives to the test's end.
    return qScopeGuard([root = QFile::encodeName(env.hostRoot())] {
        std::error_code ignored;
        std::filesystem::remove_all(std::string(root.constData()), ignored);
    });
}

// A folder in the device root holding a file of every awkward name, each with
// its own name as content, and "x/y.txt" as the trap for the name holding a
// backslash; its host path.
QByteArray makeAwkwardFolder(const TestEnvironment& env, const QByteArray& folder) {
    const QByteArray path = QFile::encodeName(env.hostRoot()) + '/' + folder;
    // Each step runs only if the earlier ones succeeded; any failure gives an empty path, which
    // callers check with QVERIFY.
    bool made = ::mkdir(path.constData(), 0755) == 0 &&
                ::mkdir((path + "/x").constData(), 0755) == 0 &&
                writeRaw(path + "/x/y.txt", "trap");
    for (const auto& [tag, name] : awkwardHostNames)
        made = made && writeRaw(path + '/' + name, name);
    return made ? path : QByteArray();
}

// The device path of the entry that listing `folder` shows for a host name;
// empty unless it is shown exactly once.
QString listedPath(const QString& folder, const QByteArray& hostName) {
    // The expected listing name comes from HostEncoding::nameFromHost; counting the matches
    // catches two host names that would be listed under one device name.
    const QString name = HostEncoding::nameFromHost(hostName);
    int seen = 0;
    DeviceFs::enumerateFolder(folder, [&](const FindData& entry) { seen += entry.name == name; });
    return seen == 1 ? DevicePath::join(folder, name) : QString();
}

} // namespace

// Lets the Launch kind be a QTest data column.
Q_DECLARE_METATYPE(ShellExecute::Launch::Kind)

// Takes the desktop's part: records the host paths of the files handed to it
// instead of opening them.
class DesktopStandIn : public QObject {
    Q_OBJECT
public:
    // While the object exists, QDesktopServices sends file: URLs to its open slot; the destructor
    // hands them back.
    DesktopStandIn() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~DesktopStandIn() override { QDesktopServices::unsetUrlHandler("file"); }
    QList<QByteArray> opened;

public slots:
    void open(const QUrl& url) { opened.append(hostPathOf(url)); }
};

class TestOpening : public QObject {
    Q_OBJECT

private slots:
    void openCommands_data();
    void openCommands();
    void iconLocations();
    void shortcutTargets_data();
    void shortcutTargets();
    void scansListOnlyExistingPrograms();
    void registerProgram_data();
    void registerProgram();
    void deleteKeyTreeStaysInside();
    void launchKeepsEveryArgumentLiteral();
    void launchChoosesByFile();
    void launchDecision_data();
    void launchDecision();
    void nativeExecutables_data();
    void nativeExecutables();
    void scriptsAndDocumentsGoToTheDesktop();
    void shortcutToAFolderIsListed();
    // The four awkward-name tests share one set of rows.
    void awkwardNamesGoToTheDesktop_data() { awkwardNameRows(); }
    void awkwardNamesGoToTheDesktop();
    void awkwardNamesReachTheirProgram_data() { awkwardNameRows(); }
    void awkwardNamesReachTheirProgram();
    void awkwardlyNamedProgramsRunThemselves_data() { awkwardNameRows(); }
    void awkwardlyNamedProgramsRunThemselves();
    void awkwardNamesShowTheirSiblingsType_data() { awkwardNameRows(); }
    void awkwardNamesShowTheirSiblingsType();
    void parameterDialogShowsTheName_data();
    void parameterDialogShowsTheName();
};

void TestOpening::openCommands_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("parameters");
    // Quoted commands take the text between the quotes as the program, bare ones are looked up by
    // name in the Windows folder, and what follows the separating spaces becomes the parameter
    // template, as the upper-case row with three spaces shows.
    QTest::newRow("quoted with %1")
        << R"("\Program Files\Tool\app.exe" "%1")" << true << R"(\Program Files\Tool\app.exe)"
        << R"("%1")";
    QTest::newRow("bare with %1") << "pword.exe %1" << true << R"(\Windows\pword.exe)"
                                  << "%1";
    QTest::newRow("bare alone") << "pword.exe" << true << R"(\Windows\pword.exe)"
                                << "";
    QTest::newRow("upper case") << "\\Apps\\VIEW.EXE   -r %1" << true << "\\Apps\\VIEW.EXE"
                                << "-r %1";
    QTest::newRow("exe inside a folder name")
        << R"(\Tools.exec\run.exe %1)" << true << R"(\Tools.exe)"
        << R"(\run.exe %1)";
    QTest::newRow("a later dot") << R"(\my.folder\app.exe)" << true << R"(\my.folder\app.exe)"
                                 << "";
    // A command with no .exe in it parses to nothing.
    QTest::newRow("no exe") << R"(\Windows\viewer.dll,Open %1)" << false << ""
                            << "";
}

void TestOpening::openCommands() {
    QFETCH(QString, command);
    QFETCH(bool, found);
    QFETCH(QString, program);
    QFETCH(QString, parameters);
    const auto parsed = parseOpenCommand(command, windows);
    QCOMPARE(parsed.has_value(), found);
    if (!found)
        return;
    QCOMPARE(parsed->programPath, program);
    QCOMPARE(parsed->parameterTemplate, parameters);
}

// The index follows the last comma and is read up to the first non-digit, so 12abc gives 12 and
// the comma inside \a,b stays in the file; with no comma the index is 0, and a bare name gets the
// Windows folder.
void TestOpening::iconLocations() {
    const IconLocation full = parseIconLocation(R"(\Windows\pword.exe,-1)", windows);
    QCOMPARE(full.file, QString(R"(\Windows\pword.exe)"));
    QCOMPARE(full.index, -1);
    const IconLocation bare = parseIconLocation("pword.exe,2", windows);
    QCOMPARE(bare.file, QString(R"(\Windows\pword.exe)"));
    QCOMPARE(bare.index, 2);
    QCOMPARE(parseIconLocation(R"(\a,b\x.exe,12abc)", windows).index, 12);
    QCOMPARE(parseIconLocation(R"(\a,b\x.exe,12abc)", windows).file, QString(R"(\a,b\x.exe)"));
    QCOMPARE(parseIconLocation("app.exe", windows).index, 0);
}

// An opening quote takes the path up to the closing quote, or to the end if there is none; without
// quotes the path stops at the first space. Slashes become backslashes in the path only, so /p
// stays as written.
void TestOpening::shortcutTargets_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("parameters");
    QTest::newRow("quoted with arguments") << R"("\My Documents\a b.txt" -x)"
                                           << R"(\My Documents\a b.txt)"
                                           << "-x";
    QTest::newRow("quoted alone") << R"("\My Documents\a b.txt")"
                                  << R"(\My Documents\a b.txt)"
                                  << "";
    QTest::newRow("unquoted with a space") << R"(\My Documents\a b.txt)"
                                           << R"(\My)"
                                           << R"(Documents\a b.txt)";
    QTest::newRow("unquoted alone") << R"(\Windows\pword.exe)"
                                    << R"(\Windows\pword.exe)"
                                    << "";
    QTest::newRow("unclosed quote") << R"("\a b)"
                                    << R"(\a b)"
                                    << "";
    QTest::newRow("written with slashes") << R"("/My Documents/a b.txt" /p)"
                                          << R"(\My Documents\a b.txt)"
                                          << "/p";
}

void TestOpening::shortcutTargets() {
    QFETCH(QString, target);
    QFETCH(QString, path);
    QFETCH(QString, parameters);
    const ShortcutTarget split = splitShortcutTarget(target);
    QCOMPARE(split.path, path);
    QCOMPARE(split.parameters, parameters);

    // Through a shortcut file on the device.
    TestEnvironment env;
    QVERIFY(ShortcutFile::create("\\link.lnk", target));
    QVERIFY(!ShortcutFile::create("\\link.lnk", "\\other")); // the name exists
    // The stored target reads back exactly as written, quotes and all.
    QCOMPARE(ShortcutFile::target("\\link.lnk"), target);
}

// ScanExtensions keeps extensions whose class names an existing program: .gone's program is
// missing and libfile has no extension key, leaving doc, pic and run in key order.
void TestOpening::scansListOnlyExistingPrograms() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    env.makeFile("\\Windows\\pword.exe");
    env.makeFile("\\Program Files\\Tool\\app.exe");
    writeDefault(registry, ".doc", "pwordfile");
    writeDefault(registry, "pwordfile", "Document");
    writeDefault(registry, "pwordfile\\Shell\\Open\\Command", "pword.exe %1");
    writeDefault(registry, "pwordfile\\DefaultIcon", "pword.exe,-3");
    writeDefault(registry, ".pic", "picfile");
    writeDefault(registry, "picfile", "Picture");
    writeDefault(registry, "picfile\\Shell\\Open\\Command",
                 R"("\Program Files\Tool\app.exe" "%1")");
    writeDefault(registry, ".gone", "gonefile");
    writeDefault(registry, "gonefile", "Vanished");
    writeDefault(registry, "gonefile\\Shell\\Open\\Command", R"(\Apps\missing.exe %1)");
    // A host program in a folder whose name holds ".exe".
    makeExecutable(env, "\\opt\\x.exe.d\\run", elf);
    writeDefault(registry, ".run", "runfile");
    writeDefault(registry, "runfile", "Runner");
    writeDefault(registry, "runfile\\Shell\\Open\\Command", R"(\opt\x.exe.d\run %1)");
    writeDefault(registry, "libfile", "Library");
    writeDefault(registry, "libfile\\Shell\\Open\\Command", R"(\Windows\view.dll %1)");

    AssocContext context(registry, windows, nullptr);
    ScanExtensions(context);
    QCOMPARE(context.entries.size(), size_t(3));
    // \opt\x.exe.d\run is kept whole even though it holds .exe.
    QCOMPARE(context.entries[2].programPath, QString(R"(\opt\x.exe.d\run)"));
    QCOMPARE(context.entries[0].extension, QString("doc"));
    QCOMPARE(context.entries[0].programPath, QString(R"(\Windows\pword.exe)"));
    QCOMPARE(context.entries[0].iconFile, QString(R"(\Windows\pword.exe)"));
    // DefaultIcon's bare pword.exe gets the Windows folder and keeps its negative index.
    QCOMPARE(context.entries[0].iconIndex, -3);
    QCOMPARE(context.entries[1].description, QString("Picture"));
    QCOMPARE(context.entries[1].parameterTemplate, QString(R"("%1")"));

    // Given upper case and with its dot, the extension still finds .doc, and currentClass is set
    // to its class.
    context.extension = ".DOC";
    ScanPrograms(context);
    // gonefile and libfile name files that were never created, so neither appears.
    QStringList classes;
    for (const AssocEntry& entry : context.entries)
        classes.append(entry.className);
    // The matching extension stands for its class; it comes first in key order.
    QCOMPARE(classes, QStringList({"pwordfile", "picfile", "pwordfile", "runfile"}));
    QCOMPARE(context.currentClass, QString("pwordfile"));
    QVERIFY(context.entries[0].extension.isNull());
}

// The class name is the file name less .exe, other dots kept; the path is quoted in the command
// only when it holds a space, a program in the Windows folder is written by bare name, and a %1
// inside the path is kept as it is.
void TestOpening::registerProgram_data() {
    QTest::addColumn<QString>("programPath");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("icon");
    QTest::newRow("in the Windows folder") << R"(\Windows\notes.exe)"
                                           << "notes"
                                           << R"(notes.exe "%1")"
                                           << "notes.exe,0";
    QTest::newRow("with a space") << R"(\Storage Card\My Tool.exe)"
                                  << "My Tool"
                                  << R"("\Storage Card\My Tool.exe" "%1")"
                                  << R"(\Storage Card\My Tool.exe,0)";
    QTest::newRow("%1 in the path") << R"(\apps\50%1off.exe)"
                                    << "50%1off"
                                    << R"(\apps\50%1off.exe "%1")"
                                    << R"(\apps\50%1off.exe,0)";
    QTest::newRow("host program with a dot") << R"(\usr\bin\python3.12)"
                                             << "python3.12"
                                             << R"(\usr\bin\python3.12 "%1")"
                                             << R"(\usr\bin\python3.12,0)";
}

void TestOpening::registerProgram() {
    QFETCH(QString, programPath);
    QFETCH(QString, className);
    QFETCH(QString, command);
    QFETCH(QString, icon);
    TestEnvironment env;
    Registry registry(env.registryFile());
    AssocContext context(registry, windows, nullptr);
    QVERIFY(RegisterProgram(context, programPath, {}, {}, {}, {}, 0));
    QCOMPARE(defaultOf(registry, className), className);
    QCOMPARE(defaultOf(registry, className + "\\Shell\\Open\\Command"), command);
    QCOMPARE(defaultOf(registry, className + "\\DefaultIcon"), icon);

    context.extension = ".txt";
    // Points context.extension, .txt, at the class just registered.
    QVERIFY(AssociateExtension(context, className));
    QCOMPARE(defaultOf(registry, ".txt"), className);
}

// Deleting .abc removes its Shell and ShellNew subkeys but not the top-level keys of the same
// names, and a second delete of the now missing key fails.
void TestOpening::deleteKeyTreeStaysInside() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    writeDefault(registry, ".abc", "abcfile");
    writeDefault(registry, ".abc\\Shell\\Open", "x");
    writeDefault(registry, ".abc\\ShellNew", "y");
    writeDefault(registry, "Shell", "a top-level key of the same name");
    writeDefault(registry, "ShellNew", "another");
    AssocContext context(registry, windows, nullptr);
    QVERIFY(DeleteKeyTree(context, ".abc"));
    QCOMPARE(defaultOf(registry, ".abc"), QString("<no key>"));
    QCOMPARE(defaultOf(registry, "Shell"), QString("a top-level key of the same name"));
    QCOMPARE(defaultOf(registry, "ShellNew"), QString("another"));
    QVERIFY(!DeleteKeyTree(context, ".abc"));
}

// The file name and typed parameters hold shell syntax; the expected list keeps every piece
// literal: parameters split on spaces with double quotes grouping, single quotes and $( ) passed
// as text, and a parameter starting with a backslash turned into its host path.
void TestOpening::launchKeepsEveryArgumentLiteral() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    writeDefault(registry, ".txt", "txtfile");
    writeDefault(registry, "txtfile\\Shell\\Open\\Command", R"(viewer --open "%1")");
    const QString name = R"(a;b $(touch x) "q".txt)";
    env.makeFile("\\" + name);
    const ShellExecute::Launch launch = ShellExecute::plan(
        registry, "\\" + name, R"("one; two" $(rm -rf x) 'three four' \docs\a.txt)", {}, windows);
    QCOMPARE(launch.kind, ShellExecute::Launch::Program);
    QCOMPARE(launch.program, QByteArray("viewer"));
    QCOMPARE(launch.arguments,
             QList<QByteArray>({"--open", hostBytes("\\" + name), "one; two", "$(rm", "-rf", "x)",
                                "'three", "four'", hostBytes("\\docs\\a.txt")}));
}

// One device, four cases: a native file runs itself with its parameters and working folder as host
// paths, an unregistered document goes to the desktop as the file itself, a registered extension
// runs its program on the file, and a path climbing above the root plans Nothing.
void TestOpening::launchChoosesByFile() {
    TestEnvironment env;
    makeExecutable(env, "\\bin\\tool", elf);
    env.makeFile("\\notes.unknownext");
    makeExecutable(env, "\\Windows\\pword.exe");
    Registry registry(env.registryFile());
    writeDefault(registry, ".pwd", "pwordfile");
    writeDefault(registry, "pwordfile\\Shell\\Open\\Command", "pword.exe %1");
    env.makeFile("\\letter.pwd");

    const auto program = ShellExecute::plan(registry, "\\bin\\tool", "-v", "\\bin", windows);
    QCOMPARE(program.kind, ShellExecute::Launch::Program);
    QCOMPARE(program.program, hostBytes("\\bin\\tool"));
    QCOMPARE(program.arguments, QList<QByteArray>({"-v"}));
    QCOMPARE(program.workingFolder, hostBytes("\\bin"));

    const auto document =
        ShellExecute::plan(registry, "\\notes.unknownext", "ignored", {}, windows);
    QCOMPARE(document.kind, ShellExecute::Launch::DesktopDefault);
    QCOMPARE(document.file, hostBytes("\\notes.unknownext"));

    const auto associated = ShellExecute::plan(registry, "\\letter.pwd", {}, {}, windows);
    QCOMPARE(associated.program, hostBytes("\\Windows\\pword.exe"));
    QCOMPARE(associated.arguments, QList<QByteArray>({hostBytes("\\letter.pwd")}));

    QCOMPARE(ShellExecute::plan(registry, "\\..\\escape", {}, {}, windows).kind,
             ShellExecute::Launch::Nothing);
    // A program that cannot be started is a plain failure.
    ShellExecute::Launch missing;
    missing.kind = ShellExecute::Launch::Program;
    missing.program = hostBytes("\\bin\\missing");
    QVERIFY(!ShellExecute::start(missing));
}

// In these rows a file runs by itself only when it starts like ELF and has the execute bit; a
// script, a document or a .exe holding a script goes to the desktop whatever its bit, and a
// registered extension runs its program whatever the file holds.
void TestOpening::launchDecision_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<ShellExecute::Launch::Kind>("kind");
    QTest::addColumn<QString>("program");
    const auto program = ShellExecute::Launch::Program;
    const auto desktop = ShellExecute::Launch::DesktopDefault;
    QTest::newRow("ELF with +x") << "\\bin\\tool" << elf << true << program << "\\bin\\tool";
    QTest::newRow("ELF without +x") << "\\bin\\tool" << elf << false << desktop << "";
    QTest::newRow("+x script") << "\\bin\\run" << script << true << desktop << "";
    QTest::newRow("+x script named .jpg") << "\\holiday.jpg" << script + "echo ran\n"
                                          << true << desktop << "";
    QTest::newRow("+x document") << "\\Storage Card\\notes.txt" << QByteArray("Shopping\n") << true
                                 << desktop << "";
    QTest::newRow(".exe that is ELF")
        << "\\Program Files\\tool.exe" << elf << true << program << "\\Program Files\\tool.exe";
    QTest::newRow(".exe that is a script") << "\\setup.exe" << script << true << desktop << "";
    QTest::newRow("registered extension")
        << "\\letter.pwd" << script << true << program << "\\Windows\\pword.exe";
    QTest::newRow("plain document")
        << "\\notes.unknownext" << QByteArray("text") << false << desktop << "";
}

void TestOpening::launchDecision() {
    QFETCH(QString, path);
    QFETCH(QByteArray, content);
    QFETCH(bool, executable);
    QFETCH(ShellExecute::Launch::Kind, kind);
    QFETCH(QString, program);
    TestEnvironment env;
    Registry registry(env.registryFile());
    makeExecutable(env, "\\Windows\\pword.exe");
    writeDefault(registry, ".pwd", "pwordfile");
    writeDefault(registry, "pwordfile\\Shell\\Open\\Command", "pword.exe %1");
    if (executable)
        makeExecutable(env, path, content);
    else
        env.makeFile(path, content);

    const ShellExecute::Launch launch = ShellExecute::plan(registry, path, {}, {}, windows);
    QCOMPARE(launch.kind, kind);
    // Program rows compare the program to run, the others the file handed to the desktop.
    if (kind == ShellExecute::Launch::Program)
        QCOMPARE(launch.program, hostBytes(program));
    else
        QCOMPARE(launch.file, hostBytes(path));
}

// The handler folder is laid out like the kernel's binfmt_misc: a status file, a register file and
// one file per handler in its status-text form. Per the rows, a file is native when it is
// executable and is ELF, or when handlers are on and an enabled handler matches it; a handler by
// magic also needs a name ending .exe in either case.
void TestOpening::nativeExecutables_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<QByteArray>("handler"); // a handler's status text; none when empty
    QTest::addColumn<bool>("handlersOn");
    QTest::addColumn<bool>("native");
    // pe is a file head that the wine handler text matches by its magic line.
    const QByteArray pe = QByteArray("MZ\x90", 3) + QByteArray(61, '\0');
    const QByteArray wine = "enabled\ninterpreter /usr/bin/wine\nflags: \noffset 0\nmagic 4d5a\n";
    const QByteArray byName = "enabled\ninterpreter /usr/bin/run\nflags: \nextension .exe\n";
    QTest::newRow("ELF, no handlers") << "tool" << elf << true << QByteArray() << true << true;
    QTest::newRow(".exe with a handler") << "setup.exe" << pe << true << wine << true << true;
    QTest::newRow(".EXE with a handler") << "SETUP.EXE" << pe << true << wine << true << true;
    QTest::newRow(".exe without +x") << "setup.exe" << pe << false << wine << true << false;
    QTest::newRow(".exe, no handler") << "setup.exe" << pe << true << QByteArray() << true << false;
    // mid(7) drops the seven letters of enabled and keeps the newline, giving the same handler
    // marked disabled.
    QTest::newRow("handler disabled")
        << "setup.exe" << pe << true << "disabled" + wine.mid(7) << true << false;
    QTest::newRow("handlers switched off") << "setup.exe" << pe << true << wine << false << false;
    QTest::newRow("handled, not .exe") << "setup.jpg" << pe << true << wine << true << false;
    QTest::newRow("script named .exe") << "setup.exe" << script << true << wine << true << false;
    QTest::newRow("shorter than the magic")
        << "setup.exe" << QByteArray("M") << true << wine << true << false;
    // Offset 4 skips abcd; the masks ff and 0f turn the bytes 01 and 32 into 01 and 02, which
    // match the magic 0102.
    QTest::newRow("magic at an offset under a mask")
        << "tool.exe" << QByteArray("abcd\x01\x32", 6) << true
        << QByteArray("enabled\ninterpreter /x\nflags: \noffset 4\nmagic 0102\nmask ff0f\n") << true
        << true;
    QTest::newRow("by extension") << "tool.exe" << QByteArray("any") << true << byName << true
                                  << true;
    // The kernel compares extensions exactly.
    QTest::newRow("by extension, other case")
        << "TOOL.EXE" << QByteArray("any") << true << byName << true << false;
}

void TestOpening::nativeExecutables() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(bool, executable);
    QFETCH(QByteArray, handler);
    QFETCH(bool, handlersOn);
    QFETCH(bool, native);
    // Everything lives in a temporary folder removed with dir; the handlers path is passed in, so
    // the host's own handlers play no part.
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("handlers"));
    // QVERIFY inside a lambda returning void only returns from the lambda, so a failed open is
    // reported but the test goes on.
    const auto write = [](const QString& path, const QByteArray& text) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write(dir.filePath("handlers/status"), handlersOn ? "enabled\n" : "disabled\n");
    write(dir.filePath("handlers/register"), {});
    if (!handler.isEmpty())
        write(dir.filePath("handlers/handler"), handler);
    const QString file = dir.filePath(fileName);
    write(file, content);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner |
                                    (executable ? QFile::ExeOwner : QFile::Permissions()));
    QCOMPARE(
        NativeExecutable::isNativeExecutable(QFile::encodeName(file), dir.filePath("handlers")),
        native);
}

// Both files carry the execute bit yet must reach the desktop, in the order they were opened;
// DesktopStandIn is made after list, so only OpenFile's hand-offs are recorded.
void TestOpening::scriptsAndDocumentsGoToTheDesktop() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    makeExecutable(env, "\\holiday.jpg", script + "echo ran\n");
    makeExecutable(env, "\\notes.txt", "Shopping\n");
    FolderView view(registry);
    view.list("", 1);
    DesktopStandIn desktop;
    QVERIFY(OpenFile(view, "\\holiday.jpg", windows, {}));
    QVERIFY(OpenFile(view, "\\notes.txt", windows, {}));
    QCOMPARE(desktop.opened,
             QList<QByteArray>({hostBytes("\\holiday.jpg"), hostBytes("\\notes.txt")}));
}

// Opening a .lnk whose target is a folder moves the view into that folder instead of launching,
// and the extract callback is not called.
void TestOpening::shortcutToAFolderIsListed() {
    TestEnvironment env;
    Registry registry(env.registryFile());
    env.makeFolder("\\My Folder\\Sub");
    QVERIFY(ShortcutFile::create("\\folder.lnk", "\"\\My Folder\\Sub\""));
    FolderView view(registry);
    view.list("", 1);
    bool extracted = false;
    const auto extract = [&extracted] { return extracted = true; };
    QVERIFY(OpenFile(view, "\\folder.lnk", windows, extract));
    QCOMPARE(view.currentPath(), QString("\\My Folder\\Sub"));
    QVERIFY(!extracted);
}

// Every listed name opens the very host file it came from, never its lossy
// reading or a file its backslash would split it into.
void TestOpening::awkwardNamesGoToTheDesktop() {
    QFETCH(QByteArray, hostName);
    TestEnvironment env;
    Registry registry(env.registryFile());
    // Made before the folder so the guard removes it even when a QVERIFY returns early.
    const auto cleanup = removedByBytes(env);
    const QByteArray docs = makeAwkwardFolder(env, "Docs");
    QVERIFY(!docs.isEmpty());
    const QString file = listedPath("\\Docs", hostName);
    QVERIFY(!file.isEmpty());
    FolderView view(registry);
    view.list("\\Docs", 1);
    DesktopStandIn desktop;
    QVERIFY(OpenFile(view, file, windows, {}));
    // Each file holds its own name, so reading the opened path proves it is that very file and not
    // the backslash trap or a name a lossy mapping confuses with it.
    QCOMPARE(desktop.opened, QList<QByteArray>({docs + '/' + hostName}));
    QCOMPARE(rawContent(desktop.opened.front()), hostName);
}

void TestOpening::awkwardNamesReachTheirProgram() {
    QFETCH(QByteArray, hostName);
    TestEnvironment env;
    Registry registry(env.registryFile());
    const auto cleanup = removedByBytes(env);
    const QByteArray docs = makeAwkwardFolder(env, "Docs");
    QVERIFY(!docs.isEmpty());
    // Writes its arguments, one a line, once it has them all.
    const QByteArray record = hostBytes("\\arguments");
    makeExecutable(env, "\\Windows\\record.exe",
                   "#!/bin/sh\nfor a; do printf '%s\\n' \"$a\"; done > '" + record +
                       ".part' && mv '" + record + ".part' '" + record + "'\n");
    // The template quotes %1 and adds -x, so the recorder must see exactly the host path and then
    // -x.
    writeDefault(registry, ".txt", "txtfile");
    writeDefault(registry, "txtfile\\Shell\\Open\\Command", R"(\Windows\record.exe "%1" -x)");
    const QString file = listedPath("\\Docs", hostName);
    QVERIFY(!file.isEmpty());
    FolderView view(registry);
    view.list("\\Docs", 1);

    QVERIFY(OpenFile(view, file, windows, {}));
    QTRY_COMPARE_WITH_TIMEOUT(rawContent(record), docs + '/' + hostName + "\n-x\n", 10000);
    // The document itself is left as it was made.
    QCOMPARE(rawContent(docs + '/' + hostName), hostName);
}

// A native executable of each awkward name runs itself, and a typed
// parameter naming a device path holding that name reaches it as exactly
// that host path.
void TestOpening::awkwardlyNamedProgramsRunThemselves() {
    QFETCH(QByteArray, hostName);
    const QString touch = QStandardPaths::findExecutable("touch");
    if (touch.isEmpty())
        QSKIP("no touch program to copy");
    QFile program(touch);
    QVERIFY(program.open(QIODevice::ReadOnly));
    TestEnvironment env;
    const auto cleanup = removedByBytes(env);
    Registry registry(env.registryFile());
    env.makeFolder("\\bin");
    env.makeFolder("\\made");
    const QByteArray programPath = hostBytes("\\bin") + '/' + hostName;
    // A copy of touch written under the awkward name with mode 0755, so the program's own name
    // carries the awkward bytes.
    QVERIFY(writeRaw(programPath, program.readAll(), 0755));
    const QString listed = listedPath("\\bin", hostName);
    QVERIFY(!listed.isEmpty());

    // The typed parameter is that name under \made, quoted so it stays one argument; touch then
    // creates it, and exactly one entry must appear there.
    const QString made = "\\made\\" + HostEncoding::nameFromHost(hostName);
    const ShellExecute::Launch launch =
        ShellExecute::plan(registry, listed, '"' + made + '"', {}, windows);
    QCOMPARE(launch.kind, ShellExecute::Launch::Program);
    QCOMPARE(launch.program, programPath);
    QVERIFY(ShellExecute::start(launch));
    const QByteArray madePath = hostBytes("\\made") + '/' + hostName;
    QTRY_VERIFY_WITH_TIMEOUT(::access(madePath.constData(), F_OK) == 0, 10000);
    int madeCount = 0;
    // Counting entries catches a second file made under a mangled name.
    DeviceFs::enumerateFolder("\\made", [&madeCount](const FindData&) { ++madeCount; });
    QCOMPARE(madeCount, 1);
}

// The type text and icon come from the name and the content, as for a
// sibling that Qt can reach by name: by the extension, and without one by
// the first bytes.
void TestOpening::awkwardNamesShowTheirSiblingsType() {
    QFETCH(QByteArray, hostName);
    TestEnvironment env;
    const auto cleanup = removedByBytes(env);
    const QByteArray docs = makeAwkwardFolder(env, "Docs");
    QVERIFY(!docs.isEmpty());
    // The theme the program falls back on, so that types have icons of their own.
    const QString theme = QIcon::themeName();
    const QStringList themePaths = QIcon::themeSearchPaths();
    // QIcon's theme is process-wide, so the theme and search paths set here are put back by the
    // guard.
    QIcon::setThemeSearchPaths(themePaths + QStringList{"/usr/share/icons"});
    QIcon::setThemeName("Adwaita");
    const auto restoreTheme = qScopeGuard([&] {
        QIcon::setThemeName(theme);
        QIcon::setThemeSearchPaths(themePaths);
    });
    // Files without an extension hold these bytes, so their type must come from content.
    const QByteArray png = "\x89PNG\r\n\x1a\n" + QByteArray(24, '\0');
    // chopped(4) drops the four-byte .txt every awkward name ends with; plain.txt gives plain.
    const QByteArray withoutExtension = hostName.chopped(4);
    QVERIFY(writeRaw(docs + "/plain", png));
    // For plain the extensionless name is the sibling itself, already written.
    if (withoutExtension != "plain")
        QVERIFY(writeRaw(docs + '/' + withoutExtension, png));

    // Each awkward name is compared with plain.txt, and its extensionless form with plain, both of
    // which Qt can reach by name.
    const QList<std::pair<QByteArray, QString>> cases = {{hostName, "\\Docs\\plain.txt"},
                                                         {withoutExtension, "\\Docs\\plain"}};
    for (const auto& [name, sibling] : cases) {
        const QString file = listedPath("\\Docs", name);
        QVERIFY(!file.isEmpty());
        QVERIFY(!ShellInfo::typeName(sibling).isEmpty());
        QCOMPARE(ShellInfo::typeName(file), ShellInfo::typeName(sibling));
        const QIcon icon = ShellInfo::fileIcon(file);
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.name(), ShellInfo::fileIcon(sibling).name());
    }
}

// <b>bold checks that the name is not read as rich text.
void TestOpening::parameterDialogShowsTheName_data() {
    QTest::addColumn<QString>("fileName");
    QTest::newRow("plain") << "letter.pwd";
    QTest::newRow("markup") << "<b>bold";
}

void TestOpening::parameterDialogShowsTheName() {
    QFETCH(QString, fileName);
    const ParameterDialog dialog(fileName, nullptr);
    const QString expected = "Input parameter to open file '" + fileName + "'.";
    const QLabel* shown = nullptr;
    // The label is found by its full text, so markup in the name must reach it unchanged.
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text() == expected)
            shown = label;
    }
    QVERIFY(shown);
    // Shown character for character: the label takes none of it for markup.
    QVERIFY(shown->textFormat() == Qt::PlainText ||
            (shown->textFormat() == Qt::AutoText && !Qt::mightBeRichText(shown->text())));
}

QTEST_MAIN(TestOpening)
#include "test_opening.moc"
