// The Tools menu: the network folder switch, connecting and disconnecting
// network shares through a stand-in of the desktop's mount tool, the About
// box's status text, and the infrared receiver's choice of program.

#include "app/devicestatus.h"
#include "app/networkfolder.h"
#include "app/networkshares.h"
#include "app/toolcommands.h"
#include "common/commandids.h"
#include "fileops/appwindow.h"
#include "platform/registry.h"
#include "testsupport/dialogscript.h"
#include "testsupport/listrows.h"
#include "testsupport/testenvironment.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <QScopeGuard>

#include <functional>
#include <memory>
#include <optional>

// Registers DeviceStatus with the meta-type system so statusText_data can carry it in a QVariant
// column and statusText can read it back with value<DeviceStatus>().
Q_DECLARE_METATYPE(DeviceStatus)

namespace {

// A stand-in for "gio": logs its arguments, lists $FAKE_GIO_LIST's text,
// removes $FAKE_GIO_GONE when it unmounts, and ends with $FAKE_GIO_EXIT.
const char* fakeGio = R"(#!/bin/sh
echo "$*" >> "$FAKE_GIO_LOG"
if [ "$2" = "-l" ]; then printf '%s\n' "$FAKE_GIO_LIST"; exit 0; fi
if [ "$2" = "-u" ] && [ -n "$FAKE_GIO_GONE" ]; then rm -rf "$FAKE_GIO_GONE"; fi
exit "${FAKE_GIO_EXIT:-0}"
)";

// A mount tool that asks for a user, a domain and a password as GIO's does,
// asking again after a wrong password.
const char* askingTool = R"(#!/bin/sh
printf 'User [root]: '; read -r user || exit 3
printf 'Domain [WORKGROUP]: '; read -r domain || exit 3
while :; do
    printf 'Password: '; read -r password || exit 4
    [ "$password" = secret ] && break
done
[ "$user" = alice ] && [ "$domain" = home ] || exit 5
exit 0
)";

// Writes the script text, then adds owner-execute permission so the shell can run the file once
// its folder is on PATH. QVERIFY only returns from this helper, so a failure is recorded but the
// caller goes on.
void writeScript(const QString& path, const char* text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
}

// Calls `act` once with the first visible modal dialog titled `title` that
// opens while the object lives.
class OnModal {
public:
    // Polling starts at once. The timer fires inside the nested event loop of the modal dialog's
    // exec(), which is how `act` reaches a dialog while the command that opened it is still
    // blocked.
    OnModal(QString title, std::function<void(QDialog&)> act)
        : m_title(std::move(title)), m_act(std::move(act)) {
        poll();
    }
    // Clears the shared flag so a timer already queued after the object is gone returns without
    // touching `this`.
    ~OnModal() { *m_alive = false; }

private:
    // Each check re-arms itself every 10 ms until a matching dialog shows. Once `act` has run, no
    // new timer is queued, which is why `act` runs at most once.
    void poll() {
        std::weak_ptr<bool> alive = m_alive;
        QTimer::singleShot(10, [this, alive] {
            const auto token = alive.lock();
            if (!token || !*token)
                return;
            // The active modal widget may be a message box, a dialog with another title, or one
            // not yet shown. Each of these means waiting for the next tick.
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible() || dialog->windowTitle() != m_title) {
                poll();
                return;
            }
            m_act(*dialog);
        });
    }

    QString m_title;
    std::function<void(QDialog&)> m_act;
    // Held only by this object; the timers capture a weak_ptr, so they can tell when the object
    // has been destroyed.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Flattens the texts of every dialog the script met, in order. A test can then compare all shown
// messages as one list.
QStringList messagesOf(const DialogScript& script) {
    QStringList texts;
    for (const DialogScript::Seen& seen : script.seen())
        texts.append(seen.texts);
    return texts;
}

// Yields nullopt both when the Comm\Redir key is absent and when readDword finds no DWORD value
// there.
std::optional<std::uint32_t> registerFSRoot(Registry& registry) {
    const auto key = registry.openKey(RegRoot::LocalMachine, QStringLiteral("Comm\\Redir"));
    return key ? registry.readDword(*key, QStringLiteral("RegisterFSRoot")) : std::nullopt;
}

// An invalid QVariant leaves the value absent, as the "missing" rows need. A QString variant is
// written as a string value and anything else as a DWORD via toUInt(). For example, QVariant(1u)
// stores DWORD 1.
void setRegisterFSRoot(Registry& registry, const QVariant& value) {
    if (!value.isValid())
        return;
    const auto key = registry.createKey(RegRoot::LocalMachine, QStringLiteral("Comm\\Redir"));
    QVERIFY(key);
    if (value.typeId() == QMetaType::QString)
        QVERIFY(registry.writeString(*key, QStringLiteral("RegisterFSRoot"), value.toString()));
    else
        QVERIFY(registry.writeDword(*key, QStringLiteral("RegisterFSRoot"), value.toUInt()));
}

// Exact texts compared against what the dialogs show, so any wording change in the program must be
// mirrored here.
const QString enableQuestion =
    QStringLiteral("The 'Network' folder is not enabled :\ndo you want to enable it?");
const QString resetNotice = QStringLiteral(
    "Soft-reset your device to activate the changes.\nAfter reset, run this command again.");

} // namespace

class TestTools : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void networkFolderSwitch_data();
    void networkFolderSwitch();
    void networkConnect_data();
    void networkConnect();
    void networkDisconnect_data();
    void networkDisconnect();
    void mountToolAnswers_data();
    void mountToolAnswers();
    void mountList_data();
    void mountList();
    void statusText_data();
    void statusText();
    void statusOfMountedVolume();
    void aboutBox();
    void irReceiveProgram_data();
    void irReceiveProgram();

private:
    QString gioLog() const;

    // Holds the gio and asking scripts and gio.log for the whole test case, so the PATH entry
    // added in initTestCase stays valid.
    QTemporaryDir m_tools;
};

// Prepending the folder makes "gio" resolve to fakeGio before any system copy. FAKE_GIO_LOG tells
// the script where to append each call.
void TestTools::initTestCase() {
    writeScript(m_tools.filePath("gio"), fakeGio);
    writeScript(m_tools.filePath("asking"), askingTool);
    qputenv("PATH", QFile::encodeName(m_tools.path()) + ':' + qgetenv("PATH"));
    qputenv("FAKE_GIO_LOG", QFile::encodeName(m_tools.filePath("gio.log")));
}

// Runs before every row. It removes the log and the variables so one row's exit code, mount list
// or folder removal cannot leak into the next. With FAKE_GIO_EXIT unset, the script exits 0.
void TestTools::init() {
    QFile::remove(m_tools.filePath("gio.log"));
    qunsetenv("FAKE_GIO_EXIT");
    qunsetenv("FAKE_GIO_LIST");
    qunsetenv("FAKE_GIO_GONE");
}

// Returns an empty string when no log exists, so an expected "" means gio was never called during
// the row.
QString TestTools::gioLog() const {
    QFile file(m_tools.filePath("gio.log"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A stored DWORD 1 means enabled, with no question. Otherwise the user is asked, and a Yes writes
// 1 and shows the reset notice but still reports disabled.
void TestTools::networkFolderSwitch_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("answer"); // to the question, when one is expected
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QVariant>("storedAfter");
    const QVariant none;
    QTest::newRow("on") << QVariant(1u) << "" << true << QStringList() << QVariant(1u);
    QTest::newRow("missing, yes") << none << "Yes" << false
                                  << QStringList{enableQuestion, resetNotice} << QVariant(1u);
    QTest::newRow("missing, no") << none << "No" << false << QStringList{enableQuestion} << none;
    QTest::newRow("zero, yes") << QVariant(0u) << "Yes" << false
                               << QStringList{enableQuestion, resetNotice} << QVariant(1u);
    // Text is no number, whatever its bytes read as.
    QTest::newRow("text") << QVariant(QStringLiteral("1")) << "No" << false
                          << QStringList{enableQuestion} << none;
}

void TestTools::networkFolderSwitch() {
    QFETCH(QVariant, stored);
    QFETCH(QString, answer);
    QFETCH(bool, enabled);
    QFETCH(QStringList, messages);
    QFETCH(QVariant, storedAfter);
    TestEnvironment env;
    Registry registry(env.registryFile());
    setRegisterFSRoot(registry, stored);

    // With nothing to answer, a question that came would stay unanswered.
    std::optional<DialogScript> script;
    // A Yes needs two answers: Yes to the question and OK to the reset notice. Every other row
    // gets a No. In the "on" row no question comes, so the script meets nothing and messages stay
    // empty.
    if (answer == "Yes")
        script.emplace(std::initializer_list<DialogScript::Step>{{"Network Folder", "Yes"},
                                                                 {"Network Folder", "OK"}});
    else
        script.emplace(std::initializer_list<DialogScript::Step>{{"Network Folder", "No"}});
    // Even after a Yes the result is false, because the change only takes effect after the soft
    // reset the notice asks for.
    QCOMPARE(networkFolderEnabled(registry, nullptr), enabled);
    QCOMPARE(messagesOf(*script), messages);
    // A row with an expected value checks the DWORD. A row where nothing was stored and nothing is
    // expected checks that the value is still absent.
    if (storedAfter.isValid())
        QCOMPARE(registerFSRoot(registry), std::optional<std::uint32_t>(storedAfter.toUInt()));
    else if (!stored.isValid())
        QVERIFY(!registerFSRoot(registry));
}

// When the folder is off, the connect command only asks to switch it on: no connection dialog, no
// gio call and no relisting. A location starting with "-" must not reach gio at all and ends in
// the failure message.
void TestTools::networkConnect_data() {
    QTest::addColumn<bool>("switchedOn");
    QTest::addColumn<QString>("location"); // typed into the connection dialog; empty: cancel
    QTest::addColumn<int>("toolExit");
    QTest::addColumn<QString>("toolCalls");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("listedAgain");
    QTest::newRow("folder switched on now") << false << "smb://server/share" << 0 << ""
                                            << QStringList{enableQuestion, resetNotice} << false;
    QTest::newRow("connected") << true << "smb://server/share" << 0 << "mount smb://server/share\n"
                               << QStringList() << true;
    QTest::newRow("failed") << true << "smb://server/share" << 2 << "mount smb://server/share\n"
                            << QStringList{"Network Connection failed."} << false;
    QTest::newRow("cancelled") << true << "" << 0 << "" << QStringList() << false;
    // What is typed is a location, never an option of the tool.
    QTest::newRow("option-like location") << true << "-u smb://server/share" << 0 << ""
                                          << QStringList{"Network Connection failed."} << false;
}

void TestTools::networkConnect() {
    QFETCH(bool, switchedOn);
    QFETCH(QString, location);
    QFETCH(int, toolExit);
    QFETCH(QString, toolCalls);
    QFETCH(QStringList, messages);
    QFETCH(bool, listedAgain);
    // The script exits with this code for every call, so "failed" rows see gio report failure.
    qputenv("FAKE_GIO_EXIT", QByteArray::number(toolExit));
    // old.txt exists before the window lists the folder, while new.txt is made only afterwards.
    // new.txt therefore appears in the view only if the command lists the folder again, which is
    // what listedAgain checks.
    AppWindow app([](TestEnvironment& env) { env.makeFile("\\A\\old.txt"); });
    if (switchedOn)
        setRegisterFSRoot(app.registry, 1u);
    app.env.makeFile("\\A\\new.txt");

    bool connectionAsked = false;
    // Types the location into the dialog's first line edit and accepts. An empty location rejects
    // the dialog instead, which is the "cancelled" row.
    OnModal connection("Map Network Drive", [&](QDialog& dialog) {
        connectionAsked = true;
        if (location.isEmpty()) {
            dialog.reject();
            return;
        }
        dialog.findChildren<QLineEdit*>().first()->setText(location);
        dialog.accept();
    });
    // With the folder on, a single untitled OK answers the failure message when one comes.
    std::optional<DialogScript> script;
    if (!switchedOn)
        script.emplace(std::initializer_list<DialogScript::Step>{{"Network Folder", "Yes"},
                                                                 {"Network Folder", "OK"}});
    else
        script.emplace(std::initializer_list<DialogScript::Step>{{"", "OK"}});
    app.command(CmdNetworkConnect);

    // The connection dialog appears only when the folder was already switched on.
    QCOMPARE(connectionAsked, switchedOn);
    QCOMPARE(gioLog(), toolCalls);
    QCOMPARE(messagesOf(*script), messages);
    // The value is 1 in every row: either preset by the test or written by the Yes answer.
    QCOMPARE(registerFSRoot(app.registry), std::optional<std::uint32_t>(1));
    QCOMPARE(rowNames(app.view()).contains("new.txt"), listedAgain);
}

// On success the mounted folder disappears and the view moves up to \A. On failure the view stays
// in the deep folder and shows the message.
void TestTools::networkDisconnect_data() {
    QTest::addColumn<int>("toolExit");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("the share's folder is gone") << 0 << "\\A" << QStringList();
    QTest::newRow("failed") << 2 << "\\A\\Share\\Deep"
                            << QStringList{"Network Disconnection failed."};
}

void TestTools::networkDisconnect() {
    QFETCH(int, toolExit);
    QFETCH(QString, shown);
    QFETCH(QStringList, messages);
    // The window opens showing \A\Share\Deep, a folder below the one that the unmount removes.
    AppWindow app([](TestEnvironment& env) { env.makeFolder("\\A\\Share\\Deep"); },
                  "\\A\\Share\\Deep");
    qputenv("FAKE_GIO_EXIT", QByteArray::number(toolExit));
    // One mount line, whose smb location the command must take from gio's "-l" listing before
    // unmounting it.
    qputenv("FAKE_GIO_LIST",
            "Volume(0): share\n  Mount(0): share on server -> smb://server/share/");
    // The script deletes this host folder on "-u", whatever its exit code. In the failed row the
    // view is still expected to stay where it was.
    qputenv("FAKE_GIO_GONE", QFile::encodeName(app.env.host("\\A\\Share")));

    OnModal disconnection("Disconnect Network Drive", [](QDialog& dialog) { dialog.accept(); });
    DialogScript script{{"", "OK"}};
    app.command(CmdNetworkDisconnect);

    // The script logs "$*", so each call appears as its arguments: first the listing, then the
    // unmount of the listed location.
    QCOMPARE(gioLog(), QString("mount -l\nmount -u smb://server/share/\n"));
    QCOMPARE(app.view().currentPath(), shown);
    QCOMPARE(messagesOf(script), messages);
}

// askingTool asks for the password in a loop. With a wrong answer the test expects exit 4, which
// the tool returns only when reading the second password hits end of input. So the run must feed
// each answer once and then close the tool's input.
void TestTools::mountToolAnswers_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("right password") << "secret" << 0;
    // Asked again, the tool gets the end of its input instead of a second guess.
    QTest::newRow("wrong password") << "guess" << 4;
}

void TestTools::mountToolAnswers() {
    QFETCH(QString, password);
    QFETCH(int, exitCode);
    // Runs the asking script in place of the mount tool. mount() must answer its user, domain and
    // password prompts in that order.
    ShareMount run(m_tools.filePath("asking"));
    QSignalSpy finished(&run, &ShareMount::finished);
    run.mount("smb://server/share", {"alice", "home", password});
    // Allows up to 10 s for the finished signal, expects exactly one emission, and reads its first
    // argument as the exit code.
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toInt(), exitCode);
}

void TestTools::mountList_data() {
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QStringList>("locations");
    QTest::newRow("nothing") << QByteArray() << QStringList();
    QTest::newRow("shares among drives")
        << QByteArray("Drive(0): Disk\n  Type: GProxyDrive\n  Volume(0): Data\n"
                      "    Mount(0): Data -> file:///media/data\n"
                      "Mount(1): share on server -> smb://server/share/\n"
                      "Mount(2): files on host -> sftp://me@host/\n")
        << QStringList{"smb://server/share/", "sftp://me@host/"};
}

void TestTools::mountList() {
    QFETCH(QByteArray, output);
    QFETCH(QStringList, locations);
    QCOMPARE(NetworkShares::parseMountList(output), locations);
}

// With mb = 1,048,576, the Data pair 5,000,000,000 bytes and 60,000 mb reads 4,768.37 MB /
// 60,000.00 MB. A line's unit follows its second number: the 64 MB card shows 1,024,001 bytes as
// 0.98 MB, while the 1,000,000-byte card shows 976.56 KB and 2,048 bytes as 2.00 KB. Zeros show as
// KB.
void TestTools::statusText_data() {
    using Volume = DeviceStatus::Volume;
    QTest::addColumn<QVariant>("status");
    QTest::addColumn<QStringList>("lines");
    const std::uint64_t mb = 1024 * 1024;
    DeviceStatus plain{512 * mb, 2048 * mb, Volume{"", 5'000'000'000ull, 60'000 * mb}, {}};
    QTest::newRow("no storage cards")
        << QVariant::fromValue(plain)
        << QStringList{"Memory Status", "Program : 512.00 MB / 2,048.00 MB",
                       "Data\t: 4,768.37 MB / 60,000.00 MB"};
    DeviceStatus cards = plain;
    cards.cards = {Volume{"Storage Card", 1'024'001, 64 * mb}, Volume{"Small", 2048, 1'000'000}};
    QTest::newRow("storage cards")
        << QVariant::fromValue(cards)
        << QStringList{"Memory Status", "Program : 512.00 MB / 2,048.00 MB",
                       "Data\t: 4,768.37 MB / 60,000.00 MB", "Storage Card : 0.98 MB / 64.00 MB",
                       "Small : 2.00 KB / 976.56 KB"};
    // Without a data volume the Data line is left out, so only the heading and Program line
    // remain.
    DeviceStatus noData{0, 0, std::nullopt, {}};
    QTest::newRow("root volume unknown")
        << QVariant::fromValue(noData)
        << QStringList{"Memory Status", "Program : 0.00 KB / 0.00 KB"};
}

void TestTools::statusText() {
    QFETCH(QVariant, status);
    QFETCH(QStringList, lines);
    TestEnvironment env;
    // The text separates its lines with "\r\n", which is why it is split on that pair.
    QCOMPARE(deviceStatusText(status.value<DeviceStatus>()).split("\r\n"), lines);
}

// Mounts a real ext2 image on the host folder of \Card, then expects \Card to be the only card,
// while \Plain, an ordinary folder, is not one. Without mke2fs or mount rights the test skips
// instead of failing.
void TestTools::statusOfMountedVolume() {
    TestEnvironment env;
    env.makeFolder("\\Card");
    env.makeFolder("\\Plain");
    // The image lies outside the device tree, so it never shows up as a file of the device.
    const QString image = env.hostRoot() + "/../card.img";
    QProcess make;
    make.start("mke2fs", {"-q", "-F", image, "2048"});
    if (!make.waitForFinished() || make.exitCode() != 0)
        QSKIP("making a volume image needs mke2fs");
    if (QProcess::execute("mount", {"-o", "loop", image, env.host("\\Card")}) != 0)
        QSKIP("mounting a volume image needs root and loop devices");
    // Unmounts even when a later QCOMPARE returns early, so the loop mount never outlives the
    // test.
    const auto unmount = qScopeGuard([&] { QProcess::execute("umount", {env.host("\\Card")}); });

    const DeviceStatus status = readDeviceStatus();
    QVERIFY(status.data);
    QCOMPARE(status.cards.size(), size_t(1));
    QCOMPARE(status.cards[0].name, QString("Card"));
    // The image is 2,048 blocks. Filesystem overhead leaves the reported total below that, hence
    // the range from 1,500,000 bytes to 2,048 KiB.
    QVERIFY(status.cards[0].totalBytes > 1'500'000 && status.cards[0].totalBytes <= 2048 * 1024);
    QVERIFY(status.cards[0].freeBytes <= status.cards[0].totalBytes);
    const QStringList lines = deviceStatusText(status).split("\r\n");
    // Heading, Program, Data and one card line. At about 2 MB, the card's line uses MB.
    QCOMPARE(lines.size(), 4);
    QVERIFY2(lines[3].startsWith("Card : ") && lines[3].endsWith(" MB"), qPrintable(lines[3]));
}

void TestTools::aboutBox() {
    AppWindow app([](TestEnvironment& env) { env.makeFolder("\\A"); });
    QStringList labels;
    QString status;
    bool readOnly = false;
    // Collects the non-empty label texts and the status box's text and read-only state before
    // closing the dialog, since the checks can only run once the modal command has returned.
    OnModal about("Marrowby presents", [&](QDialog& dialog) {
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            if (!label->text().isEmpty())
                labels.append(label->text());
        const auto* edit = dialog.findChild<QPlainTextEdit*>();
        status = edit->toPlainText();
        readOnly = edit->isReadOnly();
        dialog.accept();
    });
    app.command(CmdAbout);
    QVERIFY(labels.join('\n').contains("Tolvane+ Version 1.04"));
    QVERIFY(labels.contains("for Handheld PC"));
    QVERIFY(readOnly);
    const QStringList lines = status.split('\n');
    QVERIFY(lines.size() >= 3);
    QCOMPARE(lines[0], QString("Memory Status"));
    QVERIFY(lines[1].startsWith("Program : "));
    QVERIFY(lines[2].startsWith("Data\t: "));
}

// beam.exe is chosen when it exists in \Windows; otherwise irsquirt.exe is.
void TestTools::irReceiveProgram_data() {
    QTest::addColumn<bool>("beam");
    QTest::addColumn<QString>("program");
    QTest::newRow("beam.exe there") << true << "beam.exe";
    QTest::newRow("no beam.exe") << false << "irsquirt.exe";
}

void TestTools::irReceiveProgram() {
    QFETCH(bool, beam);
    QFETCH(QString, program);
    TestEnvironment env;
    env.makeFile("\\Windows\\irsquirt.exe");
    if (beam)
        env.makeFile("\\Windows\\beam.exe");
    QCOMPARE(ToolCommands::irReceiveProgram(), program);
}

// QTEST_MAIN builds a QApplication here because the widgets headers are included, and the modal
// dialogs these tests answer need one.
QTEST_MAIN(TestTools)
#include "test_tools.moc"
