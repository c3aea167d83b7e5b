// The property sheets for real: what their pages show, and what OK applies
// to the disk afterwards, with every message on the way.

#include "../fileops/diskfixture.h"
#include "platform/devicefs.h"
#include "platform/registry.h"
#include "platform/shellinfo.h"
#include "platform/shortcutfile.h"
#include "properties/propscontext.h"
#include "properties/showproperties.h"
#include "sheetscript.h"
#include "testsupport/testenvironment.h"
#include "view/folderview.h"
#include "view/rootdisplayname.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <sys/mount.h>

namespace {

// A device with a folder view, and the main window that owns the sheets.
struct Device {
    // Members initialize in declaration order, so env must stay first: registry reads
    // env.registryFile() and view is built on registry.
    TestEnvironment env;
    Registry registry{env.registryFile()};
    FolderView view{registry};
    QWidget mainWindow;

    // Extensions are hidden unless false is passed; this decides whether the name field opens with
    // the extension and whether it is put back on a typed name, as newName_data shows.
    explicit Device(bool hideExtensions = true) {
        view.createWindow(&mainWindow);
        view.settings().view.HideExtensions = hideExtensions;
        mainWindow.resize(800, 600);
        mainWindow.show();
    }

    // Shows the sheet of the entries at `paths`, the script playing the user.
    bool show(const QStringList& paths, SheetScript& script) {
        // Each device path is split at its last backslash: \A\a.txt gives folder \A and name
        // a.txt, and \a.txt gives an empty folder. The kind comes from the host file, so a .lnk
        // shortcut counts as a File.
        std::vector<FileOpEntry> entries;
        for (const QString& path : paths) {
            FileOpEntry entry;
            entry.folder = path.left(path.lastIndexOf(QLatin1Char('\\')));
            entry.name = path.mid(path.lastIndexOf(QLatin1Char('\\')) + 1);
            entry.kind = QFileInfo(env.host(path)).isDir() ? Folder : File;
            entries.push_back(entry);
        }
        PropsContext context = PropsContext::ofSelection(std::move(entries));
        return show(context, script);
    }
    bool show(PropsContext& context, SheetScript& script) {
        // The script answers the sheet while this call runs; the tests expect true only when a
        // change took effect, and false after Cancel.
        const bool changed = ShowProperties(&mainWindow, view, context);
        // A missing sheet only warns, so the test then fails on its own comparisons of the
        // captured values, which keep their initial contents.
        if (!script.sheetShown())
            qWarning("no sheet was shown");
        return changed;
    }

    // exists checks the host file behind a device path, while attributes asks DeviceFs with the
    // device path itself.
    bool exists(const QString& path) const { return QFileInfo::exists(env.host(path)); }
    std::uint32_t attributes(const QString& path) const { return DeviceFs::attributes(path); }
};

// A missing field yields a marker such as <no target> instead of a null dereference, so QCOMPARE
// reports which field was absent.
QString editText(QDialog& sheet, const char* name) {
    auto* edit = sheet.findChild<QLineEdit*>(QLatin1String(name));
    return edit ? edit->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

void setText(QDialog& sheet, const char* name, const QString& text) {
    auto* edit = sheet.findChild<QLineEdit*>(QLatin1String(name));
    // QVERIFY returns from this helper only; the failure is recorded and the rest of the script
    // still runs.
    QVERIFY(edit);
    // Selecting all makes typing replace the whole field; keyClicks types nothing for an empty
    // string, so Delete clears the selection instead.
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

void click(QDialog& sheet, const char* box) {
    auto* check = sheet.findChild<QCheckBox*>(QLatin1String(box));
    // The box must exist and be enabled, since click() on a disabled button does nothing and would
    // hide the problem.
    QVERIFY(check && check->isEnabled());
    check->click();
}

// The named label on the page with the given title, once the user looked
// at that page.
QString pageText(QDialog& sheet, const QString& page, const char* name) {
    // Walks the tabs until one bears the page title and returns a marker when no tab or label
    // matches; a sheet without a tab widget skips the loop.
    auto* tabs = sheet.findChild<QTabWidget*>();
    for (int index = 0; tabs && index < tabs->count(); ++index) {
        if (tabs->tabText(index) != page)
            continue;
        // Making the page current matters: a page may fill its labels only once shown, as the root
        // sheet's Contents page does.
        tabs->setCurrentIndex(index);
        if (auto* label = tabs->widget(index)->findChild<QLabel*>(QLatin1String(name)))
            return label->text();
    }
    return QStringLiteral("<no %1 on %2>").arg(QLatin1String(name), page);
}

void makeShortcut(const Device& device, const QString& path, const QString& target) {
    // The parent folder is made first; for \A\go.LnK that is \A.
    device.env.makeFolder(path.left(path.lastIndexOf(QLatin1Char('\\'))));
    QVERIFY(ShortcutFile::create(path, target));
}

// A sparse file: the size without the bytes.
void makeSparse(const Device& device, const QString& path, qint64 size) {
    device.env.makeFile(path);
    QFile file(device.env.host(path));
    QVERIFY(file.resize(size));
}

} // namespace

// Each slot builds its own Device and files, so no test sees another's leftovers.
class TestProperties : public QObject {
    Q_OBJECT

private slots:
    void sheets_data();
    void sheets();
    void nameFieldHasTheFocus();
    void generalPage_data();
    void generalPage();
    void attributeBoxes_data();
    void attributeBoxes();
    void newName_data();
    void newName();
    void clearedNameStillAppliesAttributes();
    void namesThatLeaveTheFolder_data();
    void namesThatLeaveTheFolder();
    void attributesThatDoNotHold();
    void fileInRom();
    void shortcutPage_data();
    void shortcutPage();
    void emptyTargetLeavesTheShortcut();
    void newTargetKeepsTheAttributes();
    void failedTargetKeepsTheOldShortcut_data();
    void failedTargetKeepsTheOldShortcut();
    void contentsCounts_data();
    void contentsCounts();
    void severalEntriesChangeNothing();
    void folderShownUnderItsNewName();
    void rootSheet();
};

// One entry gets Properties of plus its full name; several get Files Properties and only the
// shared page. A folder adds Contents, and a .lnk in any letter case adds Shortcut.
void TestProperties::sheets_data() {
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("pages");
    QTest::newRow("file") << QStringList{"\\A\\a.txt"} << "Properties of a.txt"
                          << QStringList{"Properties"};
    QTest::newRow("file without extension")
        << QStringList{"\\A\\plain"} << "Properties of plain" << QStringList{"Properties"};
    QTest::newRow("folder") << QStringList{"\\A\\F"} << "Properties of F"
                            << QStringList{"Properties", "Contents"};
    QTest::newRow("shortcut, any case") << QStringList{"\\A\\go.LnK"} << "Properties of go.LnK"
                                        << QStringList{"Properties", "Shortcut"};
    QTest::newRow("several") << QStringList{"\\A\\a.txt", "\\A\\F"} << "Files Properties"
                             << QStringList{"Properties"};
}

void TestProperties::sheets() {
    QFETCH(QStringList, paths);
    QFETCH(QString, caption);
    QFETCH(QStringList, pages);
    Device device;
    device.env.makeFile("\\A\\a.txt", "abc");
    device.env.makeFile("\\A\\plain", "abc");
    device.env.makeFolder("\\A\\F");
    makeShortcut(device, "\\A\\go.LnK", "\\A\\a.txt");

    QString title;
    QStringList tabs;
    // The script only reads the title and tab names, then presses Cancel, so show must report no
    // change.
    SheetScript script(
        [&](QDialog& sheet) {
            title = sheet.windowTitle();
            auto* widget = sheet.findChild<QTabWidget*>();
            for (int index = 0; widget && index < widget->count(); ++index)
                tabs.append(widget->tabText(index));
        },
        "Cancel");
    QVERIFY(!device.show(paths, script));
    QCOMPARE(title, caption);
    QCOMPARE(tabs, pages);
}

void TestProperties::nameFieldHasTheFocus() {
    Device device;
    device.env.makeFile("\\A\\a.txt", "abc");
    QString focused;
    SheetScript script(
        [&](QDialog& sheet) {
            if (QWidget* focus = sheet.focusWidget())
                focused = focus->objectName();
        },
        "Cancel");
    device.show({"\\A\\a.txt"}, script);
    QCOMPARE(focused, QString("name"));
}

// The rows bracket the switch to MB: 1,023,999 / 1024 = 999.999 rounds to 1,000.00 KB, 1,024,000 /
// 1,048,576 = 0.977 shows 0.98 MB, and 5,000,000,000 / 1,048,576 = 4,768.37 MB. A size of -1 marks
// the folder row, which shows no size.
void TestProperties::generalPage_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sizeText");
    QTest::newRow("below the megabyte") << "\\A\\small.txt" << qint64(1'023'999) << "small"
                                        << "1,000.00 KB (1,023,999 bytes)";
    QTest::newRow("at the megabyte") << "\\A\\large.txt" << qint64(1'024'000) << "large"
                                     << "0.98 MB (1,024,000 bytes)";
    QTest::newRow("beyond 32 bits") << "\\A\\huge.bin" << qint64(5'000'000'000) << "huge"
                                    << "4,768.37 MB (5,000,000,000 bytes)";
    QTest::newRow("a folder has no size") << "\\A\\F" << qint64(-1) << "F"
                                          << "";
}

void TestProperties::generalPage() {
    QFETCH(QString, path);
    QFETCH(qint64, size);
    QFETCH(QString, name);
    QFETCH(QString, sizeText);
    Device device;
    // A negative size selects a folder; every other row gets a sparse file of exactly that size.
    if (size < 0)
        device.env.makeFolder(path);
    else
        makeSparse(device, path, size);

    QString shownName, location, shownSize, created, modified, type;
    SheetScript script(
        [&](QDialog& sheet) {
            shownName = editText(sheet, "name");
            location = pageText(sheet, "Properties", "location");
            shownSize = pageText(sheet, "Properties", "size");
            created = pageText(sheet, "Properties", "created");
            modified = pageText(sheet, "Properties", "modified");
            type = pageText(sheet, "Properties", "type");
        },
        "Cancel");
    device.show({path}, script);
    QCOMPARE(shownName, name);
    // Every path lies directly under \A, so the location is \A in each row.
    QCOMPARE(location, QString("\\A"));
    QCOMPARE(shownSize, sizeText);
    QVERIFY(!type.isEmpty());
    // Dates come with the size: a folder has neither.
    QCOMPARE(created.isEmpty(), size < 0);
    QCOMPARE(modified.isEmpty(), size < 0);
}

// checked spells the readOnly, hidden and archive boxes in that order as a capital letter or a
// dash, so READONLY with ARCHIVE reads R-A. SYSTEM shows as a partially checked ROM box. For the
// folder all three boxes are disabled and none shows HIDDEN.
void TestProperties::attributeBoxes_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<std::uint32_t>("bits");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("checked"); // read only, hidden, archive
    QTest::addColumn<int>("rom");
    QTest::newRow("plain file") << "\\a.txt" << 0u << true << "---" << int(Qt::Unchecked);
    QTest::newRow("read-only archive")
        << "\\a.txt" << std::uint32_t(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE) << true
        << "R-A" << int(Qt::Unchecked);
    QTest::newRow("hidden system")
        << "\\a.txt" << std::uint32_t(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM) << true
        << "-H-" << int(Qt::PartiallyChecked);
    QTest::newRow("folder") << "\\F" << std::uint32_t(FILE_ATTRIBUTE_HIDDEN) << false << "---"
                            << int(Qt::Unchecked);
}

void TestProperties::attributeBoxes() {
    QFETCH(QString, path);
    QFETCH(std::uint32_t, bits);
    QFETCH(bool, enabled);
    QFETCH(QString, checked);
    QFETCH(int, rom);
    Device device;
    if (path == "\\F")
        device.env.makeFolder(path);
    else
        device.env.makeFile(path, "abc");
    // A row without bits needs no set-up; when the bits cannot be stored the row is skipped rather
    // than failed.
    if (bits && !DeviceFs::setAttributes(path, bits))
        QSKIP("the file system keeps no extended attributes");

    QString shown;
    QList<bool> states;
    int romState = -1;
    bool romEnabled = true;
    SheetScript script(
        [&](QDialog& sheet) {
            for (const char* name : {"readOnly", "hidden", "archive"}) {
                auto* box = sheet.findChild<QCheckBox*>(QLatin1String(name));
                // name[0] upper-cased gives R, H or A for the three box names.
                shown += box->isChecked() ? QChar(name[0]).toUpper() : QChar('-');
                states.append(box->isEnabled());
            }
            auto* romBox = sheet.findChild<QCheckBox*>("rom");
            romState = romBox->checkState();
            romEnabled = romBox->isEnabled();
        },
        "Cancel");
    device.show({path}, script);
    QCOMPARE(shown, checked);
    QCOMPARE(states, QList<bool>(3, enabled));
    QCOMPARE(romState, rom);
    // The ROM box is disabled in every row.
    QVERIFY(!romEnabled);
}

// With extensions hidden the field opens without .txt and the old extension is put back on what is
// typed, so b becomes b.txt and b.doc becomes b.doc.txt. With extensions shown the typed text is
// the whole name. An untouched field renames nothing, also for .profile; a folder gets no
// extension; a taken name is refused.
void TestProperties::newName_data() {
    QTest::addColumn<bool>("hideExtensions");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("typed"); // "=" leaves the field as it opened
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("changed");
    QTest::newRow("untouched, hidden extension") << true << "\\A\\a.txt"
                                                 << "="
                                                 << "a.txt" << false;
    QTest::newRow("hidden extension kept") << true << "\\A\\a.txt"
                                           << "b"
                                           << "b.txt" << true;
    QTest::newRow("typed extension doubled") << true << "\\A\\a.txt"
                                             << "b.doc"
                                             << "b.doc.txt" << true;
    QTest::newRow("extensions shown") << false << "\\A\\a.txt"
                                      << "b"
                                      << "b" << true;
    QTest::newRow("untouched, extensions shown") << false << "\\A\\a.txt"
                                                 << "="
                                                 << "a.txt" << false;
    QTest::newRow("dot name untouched") << true << "\\A\\.profile"
                                        << "="
                                        << ".profile" << false;
    QTest::newRow("folder gets no extension") << true << "\\A\\F.d"
                                              << "G"
                                              << "G" << true;
    QTest::newRow("name taken") << false << "\\A\\a.txt"
                                << "taken.txt"
                                << "a.txt" << false;
}

void TestProperties::newName() {
    QFETCH(bool, hideExtensions);
    QFETCH(QString, path);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(bool, changed);
    Device device(hideExtensions);
    // Only the F.d row names a folder.
    if (path.endsWith(".d"))
        device.env.makeFolder(path);
    else
        device.env.makeFile(path, "abc");
    // taken.txt exists in every row so the name-taken row has something to collide with; its
    // content later shows it was not overwritten.
    device.env.makeFile("\\A\\taken.txt", "other");

    SheetScript script([&](QDialog& sheet) {
        if (typed != "=")
            setText(sheet, "name", typed);
    });
    QCOMPARE(device.show({path}, script), changed);
    QVERIFY(device.exists("\\A\\" + after));
    // Only the name-taken row types a name yet still ends with a.txt, so only it expects the
    // rename message; untouched rows expect none.
    QCOMPARE(script.messages(), after == "a.txt" && typed != "="
                                    ? QStringList{"This file cannot be renamed."}
                                    : QStringList{});
    QCOMPARE(contentOf(device.env.host("\\A\\taken.txt")), QByteArray("other"));
}

// An empty name fails the rename, but the read-only click still applies, so show reports a change.
void TestProperties::clearedNameStillAppliesAttributes() {
    Device device;
    device.env.makeFile("\\A\\a.txt", "abc");
    SheetScript script([](QDialog& sheet) {
        setText(sheet, "name", QString());
        click(sheet, "readOnly");
    });
    QVERIFY(device.show({"\\A\\a.txt"}, script));
    QCOMPARE(script.messages(), QStringList{"This file cannot be renamed."});
    QVERIFY(device.attributes("\\A\\a.txt") & FILE_ATTRIBUTE_READONLY);
    // Listing hidden files too shows that nothing else, hidden or not, was left beside a.txt.
    QCOMPARE(QDir(device.env.host("\\A")).entryList(QDir::Files | QDir::Hidden),
             QStringList{"a.txt"});
}

void TestProperties::namesThatLeaveTheFolder_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("into a subfolder") << "Sub\\b.txt";
    QTest::newRow("typed separator") << "Sub/b.txt";
    QTest::newRow("up") << "..";
    QTest::newRow("the folder itself") << ".";
}

void TestProperties::namesThatLeaveTheFolder() {
    QFETCH(QString, typed);
    // Extensions are shown so the typed text is the whole name and no .txt is appended; each row
    // would put the file outside \A or onto the folder itself.
    Device device(false);
    device.env.makeFile("\\A\\a.txt", "abc");
    device.env.makeFolder("\\A\\Sub");
    // The snapshot of the whole host tree must match afterwards: nothing moved, made or removed.
    const auto before = snapshot(device.env.hostRoot());
    SheetScript script([&](QDialog& sheet) { setText(sheet, "name", typed); });
    QVERIFY(!device.show({"\\A\\a.txt"}, script));
    QCOMPARE(script.messages(), QStringList{"This file cannot be renamed."});
    QCOMPARE(snapshot(device.env.hostRoot()), before);
}

void TestProperties::attributesThatDoNotHold() {
    // A leading dot hides a file whatever its stored bits say.
    Device device;
    device.env.makeFile("\\A\\.hidden", "abc");
    SheetScript script([](QDialog& sheet) { click(sheet, "hidden"); });
    // The refused attribute change alone makes show return false.
    QVERIFY(!device.show({"\\A\\.hidden"}, script));
    QCOMPARE(script.messages(), QStringList{"These attributes cannot be changed."});
}

void TestProperties::fileInRom() {
    Device device;
    const QString card = device.env.host("\\Rom");
    // A 64 KB volume is mounted on \Rom; where mounting is not possible the test is skipped.
    SmallVolume volume(card, 64 * 1024);
    if (!volume.mounted())
        QSKIP(qPrintable(SmallVolume::skipReason()));
    device.env.makeFile("\\Rom\\a.txt", "abc");
    // Remounting read-only after the file exists makes both the archive change and the rename
    // fail.
    QVERIFY(mount(nullptr, QFile::encodeName(card).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                  nullptr) == 0);

    QString type;
    SheetScript script([&](QDialog& sheet) {
        type = pageText(sheet, "Properties", "type");
        click(sheet, "archive");
        setText(sheet, "name", "b");
    });
    QVERIFY(!device.show({"\\Rom\\a.txt"}, script));
    QCOMPARE(type, ShellInfo::typeName("\\Rom\\a.txt") + " (in ROM)");
    // The attribute message comes before the rename message.
    QCOMPARE(script.messages(),
             (QStringList{"These attributes cannot be changed.", "This file cannot be renamed."}));
    QVERIFY(device.exists("\\Rom\\a.txt"));
}

// Each content is a count, # and the target text; in the readable rows the count equals the
// target's length, 10 for \A\doc.txt and 17 for the quoted form with arguments. A quoted target is
// valid when its quoted path exists; unreadable content gives a disabled, empty field.
void TestProperties::shortcutPage_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("valid");
    QTest::newRow("target there") << QByteArray("10#\\A\\doc.txt") << "\\A\\doc.txt" << true
                                  << true;
    QTest::newRow("quoted with arguments")
        << QByteArray("17#\"\\A\\doc.txt\" -x y") << "\"\\A\\doc.txt\" -x y" << true << true;
    QTest::newRow("target gone") << QByteArray("11#\\A\\gone.txt") << "\\A\\gone.txt" << true
                                 << false;
    QTest::newRow("empty target") << QByteArray("0#") << "" << true << false;
    QTest::newRow("unreadable") << QByteArray("no shortcut") << "" << false << false;
}

void TestProperties::shortcutPage() {
    QFETCH(QByteArray, content);
    QFETCH(QString, target);
    QFETCH(bool, editable);
    QFETCH(bool, valid);
    Device device;
    device.env.makeFile("\\A\\doc.txt", "text");
    device.env.makeFile("\\A\\go.lnk", content);

    QString name, shownTarget, shownType;
    bool enabled = false;
    bool hasIcon = false;
    SheetScript script(
        [&](QDialog& sheet) {
            name = pageText(sheet, "Shortcut", "shortcutName");
            shownTarget = editText(sheet, "target");
            shownType = pageText(sheet, "Shortcut", "targetType");
            enabled = sheet.findChild<QLineEdit*>("target")->isEnabled();
            hasIcon = !sheet.findChild<QLabel*>("targetIcon")->pixmap().isNull();
        },
        "Cancel");
    device.show({"\\A\\go.lnk"}, script);
    QCOMPARE(name, QString("go.lnk"));
    QCOMPARE(shownTarget, target);
    QCOMPARE(enabled, editable);
    // A valid shortcut shows the type of the file it points at and an icon; any other shows
    // Invalid Shortcut and no icon.
    QCOMPARE(shownType, valid ? ShellInfo::typeName("\\A\\doc.txt") : "Invalid Shortcut");
    QCOMPARE(hasIcon, valid);
}

void TestProperties::emptyTargetLeavesTheShortcut() {
    Device device;
    makeShortcut(device, "\\A\\go.lnk", "\\A\\doc.txt");
    const QByteArray before = contentOf(device.env.host("\\A\\go.lnk"));
    // An empty target is refused with a message and the file keeps its exact bytes, so show
    // reports no change.
    SheetScript script([](QDialog& sheet) { setText(sheet, "target", QString()); });
    QVERIFY(!device.show({"\\A\\go.lnk"}, script));
    QCOMPARE(script.messages(), QStringList{"No Link-Target."});
    QCOMPARE(contentOf(device.env.host("\\A\\go.lnk")), before);
}

void TestProperties::newTargetKeepsTheAttributes() {
    Device device;
    makeShortcut(device, "\\A\\go.lnk", "\\A\\gone.txt");
    const auto bits = std::uint32_t(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
    if (!DeviceFs::setAttributes("\\A\\go.lnk", bits))
        QSKIP("the file system keeps no extended attributes");

    // Neither the old nor the new target exists on disk, yet the change is accepted.
    SheetScript script([](QDialog& sheet) { setText(sheet, "target", "\\A\\new.txt"); });
    QVERIFY(device.show({"\\A\\go.lnk"}, script));
    QCOMPARE(script.messages(), QStringList{});
    QCOMPARE(ShortcutFile::target("\\A\\go.lnk"), std::optional<QString>("\\A\\new.txt"));
    QCOMPARE(device.attributes("\\A\\go.lnk") & bits, bits);
    // Only go.lnk is left in \A, hidden files included, so the rewrite leaves no temporary file
    // beside it.
    QCOMPARE(QDir(device.env.host("\\A")).entryList(QDir::Files | QDir::Hidden),
             QStringList{"go.lnk"});
}

void TestProperties::failedTargetKeepsTheOldShortcut_data() {
    QTest::addColumn<bool>("fullVolume");
    QTest::newRow("folder locked") << false;
    QTest::newRow("volume full") << true;
}

void TestProperties::failedTargetKeepsTheOldShortcut() {
    QFETCH(bool, fullVolume);
    Device device;
    const QString card = device.env.host("\\Card");
    std::unique_ptr<SmallVolume> volume;
    std::unique_ptr<FolderLock> lock;
    // The volume is mounted before the shortcut is made so go.lnk lives on it; the lock is taken
    // only after the file is written.
    if (fullVolume) {
        volume = std::make_unique<SmallVolume>(card, 64 * 1024);
        if (!volume->mounted())
            QSKIP(qPrintable(SmallVolume::skipReason()));
    }
    makeShortcut(device, "\\Card\\go.lnk", "\\A\\old.txt");
    const QByteArray before = contentOf(device.env.host("\\Card\\go.lnk"));
    if (fullVolume) {
        QFile filler(card + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly));
        // Writes 4 KB blocks until a write or flush falls short, leaving the volume full.
        while (filler.write(QByteArray(4096, 'x')) == 4096 && filler.flush()) {
        }
    } else {
        lock = std::make_unique<FolderLock>(card);
        if (!lock->locked())
            QSKIP("the folder cannot be locked here");
    }

    SheetScript script([](QDialog& sheet) {
        // The new target is longer than the old one, so the rewritten file needs more room than
        // the old one held.
        setText(sheet, "target", "\\A\\a much longer target than the old one.txt");
    });
    QVERIFY(!device.show({"\\Card\\go.lnk"}, script));
    QCOMPARE(script.messages(), QStringList{"This link target cannot be changed."});
    QCOMPARE(contentOf(card + "/go.lnk"), before);
    // Besides the unchanged bytes, no temporary file may remain in the folder.
    QCOMPARE(tempFilesIn(card), QStringList{});
}

// F holds S1 and S2 with 100 + 1000 + 4000 = 5,100 bytes in three files; F itself is not counted
// on its own Contents page. Adding b.txt counts F and b.txt too: 3 folders, 4 files, 5,107 bytes,
// on the Properties page. Big holds two sparse 3 GiB files: 2 × 3,221,225,472 = 6,442,450,944
// bytes, beyond 32 bits.
void TestProperties::contentsCounts_data() {
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("folders");
    QTest::addColumn<QString>("files");
    QTest::addColumn<QString>("bytes");
    QTest::newRow("one folder") << QStringList{"\\A\\F"} << "Contents"
                                << "Folders : 2"
                                << "Files : 3"
                                << "(5,100 bytes)";
    QTest::newRow("folder and a file") << QStringList{"\\A\\F", "\\A\\b.txt"} << "Properties"
                                       << "Folders : 3"
                                       << "Files : 4"
                                       << "(5,107 bytes)";
    QTest::newRow("tree beyond 4 GB") << QStringList{"\\A\\Big"} << "Contents"
                                      << "Folders : 0"
                                      << "Files : 2"
                                      << "(6,442,450,944 bytes)";
}

void TestProperties::contentsCounts() {
    QFETCH(QStringList, paths);
    QFETCH(QString, page);
    QFETCH(QString, folders);
    QFETCH(QString, files);
    QFETCH(QString, bytes);
    Device device;
    device.env.makeFile("\\A\\F\\one.txt", QByteArray(100, 'x'));
    device.env.makeFile("\\A\\F\\S1\\two.txt", QByteArray(1000, 'x'));
    device.env.makeFile("\\A\\F\\S2\\three.txt", QByteArray(4000, 'x'));
    device.env.makeFile("\\A\\b.txt", "1234567");
    makeSparse(device, "\\A\\Big\\one.bin", 3 * 1024LL * 1024 * 1024);
    makeSparse(device, "\\A\\Big\\two.bin", 3 * 1024LL * 1024 * 1024);

    QString shownFolders, shownFiles, shownBytes, location;
    SheetScript script(
        [&](QDialog& sheet) {
            shownFolders = pageText(sheet, page, "folders");
            shownFiles = pageText(sheet, page, "files");
            shownBytes = pageText(sheet, page, "bytes");
            location = pageText(sheet, page, "location");
        },
        "Cancel");
    device.show(paths, script);
    QCOMPARE(shownFolders, folders);
    QCOMPARE(shownFiles, files);
    QCOMPARE(shownBytes, bytes);
    // The location is the entries' folder, \A, in every row.
    QCOMPARE(location, QString("\\A"));
}

void TestProperties::severalEntriesChangeNothing() {
    Device device;
    device.env.makeFile("\\A\\a.txt", "abc");
    device.env.makeFile("\\A\\b.txt", "abc");
    const auto before = snapshot(device.env.hostRoot());
    // A default script acts on nothing and presses OK.
    SheetScript script;
    QVERIFY(!device.show({"\\A\\a.txt", "\\A\\b.txt"}, script));
    QCOMPARE(script.messages(), QStringList{});
    // Several entries get nothing applied, so OK gives no change and the tree is unchanged.
    QCOMPARE(snapshot(device.env.hostRoot()), before);
}

void TestProperties::folderShownUnderItsNewName() {
    Device device;
    device.env.makeFile("\\My Documents\\a.txt", "abc");
    // A folder context, unlike a selection, hands the new name back through context.newName.
    PropsContext context = PropsContext::ofFolder("\\My Documents");
    QString caption;
    SheetScript script([&](QDialog& sheet) {
        caption = sheet.windowTitle();
        setText(sheet, "name", "Papers");
    });
    QVERIFY(device.show(context, script));
    // The caption keeps the old name, read before typing.
    QCOMPARE(caption, QString("Properties of My Documents"));
    QCOMPARE(context.newName, QString("Papers"));
    QVERIFY(device.exists("\\Papers\\a.txt"));
}

// A, B, B\C and the folder bearing the root's name make four folders; a.txt and c.txt give two
// files and 10 + 20 = 30 bytes.
void TestProperties::rootSheet() {
    Device device;
    device.env.makeFile("\\A\\a.txt", QByteArray(10, 'x'));
    device.env.makeFile("\\B\\C\\c.txt", QByteArray(20, 'x'));
    // A folder that happens to bear the root's name is not the root.
    device.env.makeFolder("\\" + RootDisplayName());
    const auto before = snapshot(device.env.hostRoot());

    QString caption, location, size, folders, files, bytes;
    bool nameLocked = false;
    bool hasIcon = false;
    bool countedUnseen = true;
    SheetScript script([&](QDialog& sheet) {
        caption = sheet.windowTitle();
        location = pageText(sheet, "Properties", "location");
        size = pageText(sheet, "Properties", "size");
        // The device is counted only once its page is looked at.
        countedUnseen = !sheet.findChild<QLabel*>("folders")->text().isEmpty();
        folders = pageText(sheet, "Contents", "folders");
        files = pageText(sheet, "Contents", "files");
        bytes = pageText(sheet, "Contents", "bytes");
        // The root's name field is read-only, so OK changes nothing and show returns false.
        nameLocked = sheet.findChild<QLineEdit*>("name")->isReadOnly();
        hasIcon = !sheet.findChild<QLabel*>("icon")->pixmap().isNull();
    });
    PropsContext context = PropsContext::ofRoot();
    QVERIFY(!device.show(context, script));
    QCOMPARE(caption, "Properties of " + RootDisplayName());
    QCOMPARE(location, RootDisplayName());
    QCOMPARE(size, QString());
    QCOMPARE(folders, QString("Folders : 4"));
    QCOMPARE(files, QString("Files : 2"));
    QCOMPARE(bytes, QString("(30 bytes)"));
    QVERIFY(nameLocked);
    QVERIFY(hasIcon);
    QVERIFY(!countedUnseen);
    // The snapshot shows the root-named folder and the rest of the tree untouched.
    QCOMPARE(snapshot(device.env.hostRoot()), before);
}

QTEST_MAIN(TestProperties)
#include "test_properties.moc"
