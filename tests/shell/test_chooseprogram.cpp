// Choose Program for real: the programs listed and selected, what OK writes
// and starts, and programs registered by browsing, ".exe" or not.

#include "../fileops/appwindow.h"
#include "common/commandids.h"
#include "modalplay.h"
#include "platform/devicepath.h"
#include "platform/registry.h"
#include "shell/associations.h"
#include "shell/chooseprogram.h"
#include "testsupport/classesroot.h"
#include "testsupport/testenvironment.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>
#include <QTreeWidget>

namespace {

// Device folder handed to the code as the Windows folder: programs inside it are written and read
// by bare name, as record.exe and newapp.exe show below.
const QString windows = "\\Windows";

// Sets owner read, write and execute only, so the file counts as executable by its permission bits
// whatever its content.
void makeExecutable(const TestEnvironment& env, const QString& devicePath,
                    const QByteArray& content) {
    env.makeFile(devicePath, content);
    QFile::setPermissions(env.host(devicePath),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Writes its arguments, one a line, to \arguments once it has them all.
QByteArray recorder(const TestEnvironment& env) {
    const QByteArray record = QFile::encodeName(env.host("\\arguments"));
    // Writing to a .part file and renaming it makes \arguments appear whole, so a reader polling
    // for it never sees a half-written list.
    return "#!/bin/sh\nfor a; do printf '%s\\n' \"$a\"; done > '" + record + ".part' && mv '" +
           record + ".part' '" + record + "'\n";
}

// Yields <nothing> until the recorder's rename has happened, so the QTRY comparison keeps polling
// instead of failing on a missing file.
QByteArray recorded(const TestEnvironment& env) {
    QFile file(env.host("\\arguments"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<nothing>");
}

// A device with programs registered under several classes; .txt opens with
// the viewer.
struct Programs {
    TestEnvironment env;
    // Declared after env because members initialise in declaration order and this reads env's
    // registry file.
    Registry registry{env.registryFile()};
    QWidget mainWindow;

    Programs() {
        makeExecutable(env, "\\Windows\\record.exe", recorder(env));
        makeExecutable(env, "\\Program Files\\Viewer\\view.exe", recorder(env));
        // The classes cover a quoted %1, no %1, two %1, a quoted program path with spaces, a
        // program never created, a .cpl entry and a script, the cases the tests below check.
        writeDefault(registry, "quoted", "Quoted");
        writeDefault(registry, "quoted\\Shell\\Open\\Command", "record.exe \"%1\"");
        writeDefault(registry, "bare", "Bare");
        writeDefault(registry, "bare\\Shell\\Open\\Command", "record.exe -n");
        writeDefault(registry, "twice", "twice");
        writeDefault(registry, "twice\\Shell\\Open\\Command", "record.exe %1 -o %1");
        writeDefault(registry, "viewfile", "Viewer");
        writeDefault(registry, "viewfile\\Shell\\Open\\Command",
                     "\"\\Program Files\\Viewer\\view.exe\" -v %1");
        writeDefault(registry, "gone", "Gone");
        writeDefault(registry, "gone\\Shell\\Open\\Command", "\\Windows\\gone.exe %1");
        writeDefault(registry, "library", "Library");
        writeDefault(registry, "library\\Shell\\Open\\Command", "\\Windows\\ctl.cpl,1");
        // A script is no program of this host, whatever its execute bit says.
        makeExecutable(env, "\\Windows\\tool.sh", "#!/bin/sh\n");
        writeDefault(registry, "script", "Script");
        writeDefault(registry, "script\\Shell\\Open\\Command", "\\Windows\\tool.sh \"%1\"");
        // .txt points at viewfile, so a file ending .txt has Viewer preselected in the dialog.
        writeDefault(registry, ".txt", "viewfile");
        mainWindow.resize(640, 480);
        mainWindow.show();
    }

    // The tests expect 0 on Cancel or when no dialog appears, and 1 after OK; listAndSelection
    // passes always and launch as opposites.
    int choose(const QString& folder, const QString& fileName, bool always, bool launch) {
        AssocContext context(registry, windows, &mainWindow);
        return ChooseProgram(context, folder, fileName, always, launch);
    }
};

// Found by object name; callers use the result directly, relying on the dialog having this list.
QTreeWidget* programList(QWidget& dialog) {
    return dialog.findChild<QTreeWidget*>("ProgramList");
}

QStringList rowTexts(QTreeWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        texts.append(list->topLevelItem(row)->text(0));
    return texts;
}

QString selectedText(QTreeWidget* list) {
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? QString("<none>") : selected.first()->text(0);
}

// Makes the first exact match current and reports whether there was one; returning inside the loop
// stops after one row even when names repeat, as Viewer does for .txt files.
bool pick(QWidget& dialog, const QString& text) {
    for (QTreeWidgetItem* row : programList(dialog)->findItems(text, Qt::MatchExactly)) {
        programList(dialog)->setCurrentItem(row);
        return true;
    }
    return false;
}

// What the dialog shows: its caption, rows, selection and box.
struct Shown {
    QString caption;
    QStringList rows;
    QString selected;
    bool boxChecked = false;
    bool boxEnabled = false;
};

// Captures everything while the dialog is still open, before the step presses a button that closes
// it.
Shown look(QWidget& dialog) {
    auto* box = dialog.findChild<QCheckBox*>("Always");
    return {dialog.windowTitle(), rowTexts(programList(dialog)), selectedText(programList(dialog)),
            box->isChecked(), box->isEnabled()};
}

} // namespace

class TestChooseProgram : public QObject {
    Q_OBJECT
private slots:
    void listAndSelection_data();
    void listAndSelection();
    void okAssociatesAndStarts_data();
    void okAssociatesAndStarts();
    void browseRegistersAProgram_data();
    void browseRegistersAProgram();
    void nameWithoutDotGetsNoDialog();
    void commandOnTheSelection_data();
    void commandOnTheSelection();
};

// fromFileTypes calls the dialog as File Types does: the box starts checked and disabled, and
// nothing is launched. archive.txt.new counts as .new, which has no key, so nothing is selected.
void TestChooseProgram::listAndSelection_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("fromFileTypes");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("selected");
    QTest::newRow("file of the viewer's extension")
        << "memo.txt" << false << "Choose Program (memo.txt)"
        << "Viewer";
    QTest::newRow("extension of the viewer, from File Types")
        << ".txt" << true << "Choose Program (.txt)"
        << "Viewer";
    QTest::newRow("extension without a key") << ".new" << true << "Choose Program (.new)"
                                             << "<none>";
    QTest::newRow("last dot decides")
        << "archive.txt.new" << false << "Choose Program (archive.txt.new)"
        << "<none>";
}

void TestChooseProgram::listAndSelection() {
    QFETCH(QString, fileName);
    QFETCH(bool, fromFileTypes);
    QFETCH(QString, caption);
    QFETCH(QString, selected);
    Programs device;
    Shown shown;
    ModalPlay play({{caption, [&](QWidget& dialog) {
                         shown = look(dialog);
                         return ModalPlay::press(dialog, "Cancel");
                     }}});
    // ModalPlay is armed before choose because the dialog runs its own event loop inside this
    // call, and only the timer already queued can reach it there.
    QCOMPARE(device.choose("\\My Documents", fileName, fromFileTypes, !fromFileTypes), 0);
    QVERIFY(play.finished());
    QCOMPARE(shown.caption, caption);
    // Missing programs, scripts and commands without a program are left out; the
    // extension's class counts once more for the extension itself.
    QStringList rows{"Bare", "Quoted", "twice", "Viewer"};
    // memo.txt and .txt end in .txt and get a second Viewer row; archive.txt.new does not, so its
    // list stops at four.
    if (fileName.endsWith(".txt"))
        rows.append("Viewer");
    QCOMPARE(shown.rows, rows);
    QCOMPARE(shown.selected, selected);
    // The Always box mirrors fromFileTypes: checked and locked when coming from File Types,
    // unchecked and free for a single file.
    QCOMPARE(shown.boxChecked, fromFileTypes);
    QCOMPARE(shown.boxEnabled, !fromFileTypes);
}

// arguments lists what the recorder should write, one per line; entries starting with a backslash
// are device paths turned into host bytes before comparing. txtClass is the class .txt points at
// after OK.
void TestChooseProgram::okAssociatesAndStarts_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("checkBox");
    QTest::addColumn<QStringList>("arguments"); // device paths as \...
    QTest::addColumn<QString>("txtClass");
    QTest::newRow("quoted template")
        << "\\My Documents"
        << "memo.txt"
        << "Quoted" << false << QStringList{"\\My Documents\\memo.txt"} << "viewfile";
    // An empty folder puts the file at the device root, so the argument is \memo.txt.
    QTest::newRow("file in the root")
        << ""
        << "memo.txt"
        << "Quoted" << false << QStringList{"\\memo.txt"} << "viewfile";
    QTest::newRow("template without %1") << "\\Docs"
                                         << "memo.txt"
                                         << "Bare" << false << QStringList{"-n"} << "viewfile";
    // twice's command is record.exe %1 -o %1: only the first %1 becomes the path, and the second
    // reaches the program as the text %1.
    QTest::newRow("only the first %1 is the file")
        << "\\Docs"
        << "memo.txt"
        << "twice" << false << QStringList{"\\Docs\\memo.txt", "-o", "%1"} << "viewfile";
    QTest::newRow("a name with quotes and spaces stays one argument")
        << "\\Docs"
        << "a \"b\" c.txt"
        << "Quoted" << false << QStringList{"\\Docs\\a \"b\" c.txt"} << "viewfile";
    // With the box checked, OK rewrites .txt to point at the chosen class; unchecked, it stays
    // viewfile.
    QTest::newRow("box checked: .txt is pointed at the class")
        << "\\Docs"
        << "memo.txt"
        << "Quoted" << true << QStringList{"\\Docs\\memo.txt"} << "quoted";
    // .log has no key before; checking the box creates one pointing at viewfile, and view.exe gets
    // -v and then the path, as its template orders them.
    QTest::newRow("box checked, other extension")
        << "\\Docs"
        << "memo.log"
        << "Viewer" << true << QStringList{"-v", "\\Docs\\memo.log"} << "viewfile";
}

void TestChooseProgram::okAssociatesAndStarts() {
    QFETCH(QString, folder);
    QFETCH(QString, fileName);
    QFETCH(QString, program);
    QFETCH(bool, checkBox);
    QFETCH(QStringList, arguments);
    QFETCH(QString, txtClass);
    Programs device;
    // A missing row only warns, so the dialog still gets OK and the call returns; the recorded
    // arguments then show the mismatch.
    ModalPlay play({{"Choose Program (" + fileName + ")", [&](QWidget& dialog) {
                         if (!pick(dialog, program))
                             qWarning("no row %s", qPrintable(program));
                         dialog.findChild<QCheckBox*>("Always")->setChecked(checkBox);
                         return ModalPlay::press(dialog, "OK");
                     }}});
    // Called with always false and launch true, so the chosen program is started after OK.
    QCOMPARE(device.choose(folder, fileName, false, true), 1);
    QByteArray expected;
    // Arguments starting with a backslash are converted to host bytes, the rest compared as UTF-8,
    // each followed by the newline the recorder writes.
    for (const QString& argument : arguments)
        expected +=
            (argument.startsWith('\\') ? *DevicePath::toHostBytes(argument) : argument.toUtf8()) +
            '\n';
    // Polls for up to 10000 ms because the file appears only once the started program has finished
    // writing it.
    QTRY_COMPARE_WITH_TIMEOUT(recorded(device.env), expected, 10000);
    QCOMPARE(defaultOf(device.registry, ".txt"), txtClass);
    if (fileName.endsWith(".log"))
        QCOMPARE(defaultOf(device.registry, ".log"), QString("viewfile"));
}

// className is the file name without .exe; command and icon use the bare name inside \Windows,
// quote a path holding a space, and otherwise keep the full device path.
void TestChooseProgram::browseRegistersAProgram_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("native"); // a copy of touch, else a script named .exe
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("icon");
    QTest::newRow(".exe in the Windows folder") << "\\Windows\\newapp.exe" << false << "newapp"
                                                << "newapp.exe \"%1\""
                                                << "newapp.exe,0";
    QTest::newRow(".exe with a space") << "\\Storage Card\\My Tool.exe" << false << "My Tool"
                                       << "\"\\Storage Card\\My Tool.exe\" \"%1\""
                                       << "\\Storage Card\\My Tool.exe,0";
    QTest::newRow("host program") << "\\bin\\maker" << true << "maker"
                                  << "\\bin\\maker \"%1\""
                                  << "\\bin\\maker,0";
    QTest::newRow("host program in the Windows folder") << "\\Windows\\maker" << true << "maker"
                                                        << "maker \"%1\""
                                                        << "maker,0";
}

void TestChooseProgram::browseRegistersAProgram() {
    QFETCH(QString, program);
    QFETCH(bool, native);
    QFETCH(QString, className);
    QFETCH(QString, command);
    QFETCH(QString, icon);
    Programs device;
    // A native program is a copy of the host's touch, so running it creates the file named by its
    // argument; without touch on the host the row is skipped.
    if (native) {
        const QString touch = QStandardPaths::findExecutable("touch");
        if (touch.isEmpty())
            QSKIP("no touch program to copy");
        device.env.makeFolder(DevicePath::parentOf(program));
        QVERIFY(QFile::copy(touch, device.env.host(program)));
    } else {
        // Makes the file it is given.
        makeExecutable(device.env, program, "#!/bin/sh\n: > \"$1\"\n");
    }
    // \Docs must exist for the started program to create \Docs\new.txt in it.
    device.env.makeFolder("\\Docs");

    Shown afterBrowse;
    QString txtBeforeOk;
    // The same caption appears twice: once to press Browse..., and again once the file dialog has
    // closed and Choose Program is the active modal dialog again, now with the new row.
    ModalPlay play({
        {"Choose Program (new.txt)",
         [](QWidget& dialog) { return ModalPlay::press(dialog, "Browse..."); }},
        {"Select Program",
         [&](QWidget& dialog) {
             // As a user does: go to the folder, type the name, press Open.
             auto* files = static_cast<QFileDialog*>(&dialog);
             const QFileInfo file(device.env.host(program));
             files->setDirectory(file.absolutePath());
             // The line edit is looked up by its object name; if it is absent the dialog is
             // accepted with only its folder set.
             if (auto* name = files->findChild<QLineEdit*>("fileNameEdit"))
                 name->setText(file.fileName());
             static_cast<QDialog*>(files)->accept();
             // A dialog still reading its folder may not take the answer yet.
             return !files->isVisible();
         }},
        {"Choose Program (new.txt)",
         [&](QWidget& dialog) {
             // Read before OK: the new row must be listed and selected, and .txt must still point
             // at viewfile.
             afterBrowse = look(dialog);
             txtBeforeOk = defaultOf(device.registry, ".txt");
             return ModalPlay::press(dialog, "OK");
         }},
    });
    // OK with the box off starts the new program on \Docs\new.txt; both kinds of program create
    // that file.
    QCOMPARE(device.choose("\\Docs", "new.txt", false, true), 1);
    QVERIFY(play.finished());
    QCOMPARE(defaultOf(device.registry, className), className);
    QCOMPARE(defaultOf(device.registry, className + "\\Shell\\Open\\Command"), command);
    QCOMPARE(defaultOf(device.registry, className + "\\DefaultIcon"), icon);
    QVERIFY(afterBrowse.rows.contains(className));
    QCOMPARE(afterBrowse.selected, className);
    // Registering does not associate; OK with the box off leaves it too.
    QCOMPARE(txtBeforeOk, QString("viewfile"));
    QCOMPARE(defaultOf(device.registry, ".txt"), QString("viewfile"));
    // Shows the registered command ran: touch and the shell script both create the file they are
    // given.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(device.env.host("\\Docs\\new.txt")), 10000);
}

// The step only records that a dialog appeared; for a name without an extension choose must return
// 0 and the step stays unused.
void TestChooseProgram::nameWithoutDotGetsNoDialog() {
    Programs device;
    bool shown = false;
    ModalPlay play({{"Choose Program (README)", [&](QWidget& dialog) {
                         shown = true;
                         return ModalPlay::press(dialog, "Cancel");
                     }}});
    QCOMPARE(device.choose("\\Docs", "README", false, true), 0);
    QVERIFY(!shown);
}

// An empty caption means no dialog is expected; the step then waits under memo.txt's caption, so a
// dialog opening anyway would still be caught and fill shown.
void TestChooseProgram::commandOnTheSelection_data() {
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("caption"); // empty: no dialog
    QTest::newRow("a file") << QStringList{"memo.txt"} << "Choose Program (memo.txt)";
    QTest::newRow("a folder first") << QStringList{"Sub", "memo.txt"} << "";
    QTest::newRow("nothing") << QStringList{} << "";
}

void TestChooseProgram::commandOnTheSelection() {
    QFETCH(QStringList, selected);
    QFETCH(QString, caption);
    // The lambda lays out the device: memo.txt and the folder Sub under \A.
    AppWindow w([](TestEnvironment& env) {
        env.makeFile("\\A\\memo.txt", "memo");
        env.makeFolder("\\A\\Sub");
    });
    QString shown;
    ModalPlay play(
        {{caption.isEmpty() ? "Choose Program (memo.txt)" : caption, [&](QWidget& dialog) {
              shown = dialog.windowTitle();
              return ModalPlay::press(dialog, "Cancel");
          }}});
    w.select(selected);
    // In these rows the command follows the first selected entry: a file opens Choose Program,
    // while a folder first or no selection opens nothing and shown stays empty.
    w.command(CmdChooseProgram);
    QCOMPARE(shown, caption);
}

QTEST_MAIN(TestChooseProgram)
#include "test_chooseprogram.moc"
