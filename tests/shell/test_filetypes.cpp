// The File Types page for real: its rows, New, Delete and Edit through their
// dialogs, and sorting by the headers.

#include "modalplay.h"
#include "platform/registry.h"
#include "shell/filetypespage.h"
#include "testsupport/classesroot.h"
#include "testsupport/testenvironment.h"

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Passed to the page as the Windows folder, where pword.exe and pview.exe live; Edit shows such
// bare names with this folder in front.
const QString windows = "\\Windows";

// Extensions of three classes; the page shown over a main window.
struct Types {
    TestEnvironment env;
    Registry registry{env.registryFile()};
    QWidget mainWindow;
    // Held by pointer so it is built in the constructor body, after the registry is filled and the
    // main window is shown.
    std::unique_ptr<FileTypesPage> page;

    // Three classes, four extensions: txtfile serves both .txt and .log, the .BMP key is upper
    // case, and only .txt has a ShellNew subkey, which the delete test watches.
    Types() {
        env.makeFile("\\Windows\\pword.exe", "");
        env.makeFile("\\Windows\\pview.exe", "");
        writeDefault(registry, "txtfile", "Text Document");
        writeDefault(registry, "txtfile\\Shell\\Open\\Command", "pword.exe \"%1\"");
        writeDefault(registry, "txtfile\\DefaultIcon", "pword.exe,2");
        writeDefault(registry, "docfile", "document");
        writeDefault(registry, "docfile\\Shell\\Open\\Command", "pword.exe %1");
        writeDefault(registry, "picfile", "Picture");
        writeDefault(registry, "picfile\\Shell\\Open\\Command", "pview.exe \"%1\"");
        writeDefault(registry, ".txt", "txtfile");
        writeDefault(registry, ".log", "txtfile");
        writeDefault(registry, ".doc", "docfile");
        writeDefault(registry, ".BMP", "picfile");
        writeDefault(registry, ".txt\\ShellNew", "");
        mainWindow.resize(640, 480);
        mainWindow.show();
        page = std::make_unique<FileTypesPage>(registry, windows, &mainWindow);
        page->resize(400, 300);
        page->show();
    }

    // Looked up afresh on each call, by the tree's object name.
    QTreeWidget* list() const { return page->findChild<QTreeWidget*>("FileTypes"); }
    // Reads the rows in their current order, so after a sort it shows the sorted order.
    QStringList column(int column) const {
        QStringList texts;
        for (int row = 0; row < list()->topLevelItemCount(); ++row)
            texts.append(list()->topLevelItem(row)->text(column));
        return texts;
    }
    // Makes each exact match current in turn, so with duplicates the last one wins; rows show
    // extensions without the dot, so callers pass "txt", not ".txt".
    void select(const QString& extension) const {
        for (QTreeWidgetItem* row : list()->findItems(extension, Qt::MatchExactly))
            list()->setCurrentItem(row);
    }
    // Compares button text with ampersands removed, so mnemonics don't matter; a missing button
    // only warns, leaving the later checks to fail.
    void click(const QString& button) const {
        for (QPushButton* found : page->findChildren<QPushButton*>()) {
            if (found->text().remove('&') == button) {
                found->click();
                return;
            }
        }
        qWarning("no button %s", qPrintable(button));
    }
    // A real mouse click 5 pixels into the section, so the header's own click handling runs and
    // decides the sort.
    void clickHeader(int section) const {
        QHeaderView* header = list()->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 5, 5));
    }
};

// Warns rather than fails on a missing field, so the dialog still gets its button press and the
// test goes on.
void setField(QWidget& dialog, const QString& name, const QString& text) {
    if (auto* edit = dialog.findChild<QLineEdit*>(name))
        edit->setText(text);
    else
        qWarning("no field %s", qPrintable(name));
}

// <no field> keeps a missing edit visible in the compared list instead of dereferencing null.
QString field(QWidget& dialog, const QString& name) {
    auto* edit = dialog.findChild<QLineEdit*>(name);
    return edit ? edit->text() : "<no field>";
}

// Picks the row with this text in Choose Program and presses OK.
ModalPlay::Step chooseProgram(const QString& caption, const QString& program,
                              bool* boxCheckedAndDisabled = nullptr) {
    // The optional flag is written while the dialog is open, because the box is gone once OK
    // closes it; it is true only when the box is both checked and disabled.
    return {caption, [program, boxCheckedAndDisabled](QWidget& dialog) {
                auto* list = dialog.findChild<QTreeWidget*>("ProgramList");
                for (QTreeWidgetItem* row : list->findItems(program, Qt::MatchExactly))
                    list->setCurrentItem(row);
                if (boxCheckedAndDisabled) {
                    auto* box = dialog.findChild<QCheckBox*>("Always");
                    *boxCheckedAndDisabled = box->isChecked() && !box->isEnabled();
                }
                return ModalPlay::press(dialog, "OK");
            }};
}

} // namespace

class TestFileTypes : public QObject {
    Q_OBJECT
private slots:
    void rowsAndButtons();
    void newExtension_data();
    void newExtension();
    void deleteKeepsTheClass_data();
    void deleteKeepsTheClass();
    void headerSorting_data();
    void headerSorting();
    void editWritesTheClass();
    void editRefusesEmptyFields();
    void changeWritesAtOnce();
};

// Rows list the extension without its dot and its class's display name; with no selection only New
// is enabled, and selecting a row enables Delete and Edit.
void TestFileTypes::rowsAndButtons() {
    Types types;
    QCOMPARE(types.list()->headerItem()->text(0), QString("Ext."));
    QCOMPARE(types.list()->headerItem()->text(1), QString("Type"));
    QCOMPARE(types.column(0), (QStringList{"BMP", "doc", "log", "txt"}));
    QCOMPARE(types.column(1),
             (QStringList{"Picture", "document", "Text Document", "Text Document"}));
    // Reports false for a missing button, so a missing Delete or Edit would pass as disabled; the
    // check after selecting catches that.
    const auto enabled = [&types](const QString& text) {
        for (QPushButton* button : types.page->findChildren<QPushButton*>()) {
            if (button->text().remove('&') == text)
                return button->isEnabled();
        }
        return false;
    };
    QVERIFY(enabled("New") && !enabled("Delete") && !enabled("Edit"));
    types.select("doc");
    QVERIFY(enabled("Delete") && enabled("Edit"));
}

// key is the registry key expected to point at picfile; tar.gz keeps only the last part, .gz, and
// an empty entry opens no Choose Program and adds no row.
void TestFileTypes::newExtension_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("caption"); // of Choose Program; empty: none
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("without dot") << "zip"
                                 << "Choose Program (.zip)"
                                 << ".zip" << QStringList{"BMP", "doc", "log", "txt", "zip"};
    QTest::newRow("with dot") << ".zip"
                              << "Choose Program (.zip)"
                              << ".zip" << QStringList{"BMP", "doc", "log", "txt", "zip"};
    QTest::newRow("two dots: the last counts")
        << "tar.gz"
        << "Choose Program (.tar.gz)"
        << ".gz" << QStringList{"BMP", "doc", "gz", "log", "txt"};
    QTest::newRow("empty") << ""
                           << ""
                           << "" << QStringList{"BMP", "doc", "log", "txt"};
}

void TestFileTypes::newExtension() {
    QFETCH(QString, typed);
    QFETCH(QString, caption);
    QFETCH(QString, key);
    QFETCH(QStringList, rows);
    Types types;
    bool boxCheckedAndDisabled = false;
    // Picking Picture in Choose Program ties the new extension to picfile; the box is expected
    // checked and disabled, as when the dialog comes from File Types.
    QList<ModalPlay::Step> steps{{"New File Type", [typed](QWidget& dialog) {
                                      setField(dialog, "Extension", typed);
                                      return ModalPlay::press(dialog, "OK");
                                  }}};
    if (!caption.isEmpty())
        steps.append(chooseProgram(caption, "Picture", &boxCheckedAndDisabled));
    ModalPlay play(steps);
    types.click("New");
    QVERIFY(play.finished());
    QCOMPARE(types.column(0), rows);
    if (!key.isEmpty()) {
        QVERIFY(boxCheckedAndDisabled);
        QCOMPARE(defaultOf(types.registry, key), QString("picfile"));
    }
    // No row creates a .tar.gz key, whatever was typed.
    QCOMPARE(defaultOf(types.registry, ".tar.gz"), QString("<no key>"));
}

void TestFileTypes::deleteKeepsTheClass_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("Yes") << "Yes" << QStringList{"BMP", "doc", "log"};
    QTest::newRow("No") << "No" << QStringList{"BMP", "doc", "log", "txt"};
}

// The confirmation's title is File Types; the answer decides whether .txt and its ShellNew subkey
// go, while txtfile and .log, which shares it, stay either way.
void TestFileTypes::deleteKeepsTheClass() {
    QFETCH(QString, answer);
    QFETCH(QStringList, rows);
    Types types;
    QString question;
    ModalPlay play({{"File Types", [&](QWidget& dialog) {
                         // The dialog is taken as a QMessageBox; its text is kept for the check
                         // after it closes.
                         question = static_cast<QMessageBox&>(dialog).text();
                         return ModalPlay::press(dialog, answer);
                     }}});
    types.select("txt");
    types.click("Delete");
    QVERIFY(play.finished());
    QVERIFY(question.startsWith("If you remove a registered file extension"));
    QCOMPARE(types.column(0), rows);
    const bool deleted = answer == "Yes";
    QCOMPARE(defaultOf(types.registry, ".txt") == "<no key>", deleted);
    QCOMPARE(defaultOf(types.registry, ".txt\\ShellNew") == "<no key>", deleted);
    QCOMPARE(defaultOf(types.registry, "txtfile"), QString("Text Document"));
    QCOMPARE(defaultOf(types.registry, ".log"), QString("txtfile"));
}

// A first click on a header sorts descending comparing case, a second ascending ignoring case, and
// the direction flag is shared by both columns.
void TestFileTypes::headerSorting_data() {
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("texts");
    // With case, lower-case document sorts above Text Document and Picture, so descending puts it
    // first.
    QTest::newRow("Type once: descending, with case")
        << QList<int>{1} << 1
        << QStringList{"document", "Text Document", "Text Document", "Picture"};
    // Without case, document, Picture and Text Document fall into plain alphabetical order.
    QTest::newRow("Type twice: ascending, without case")
        << QList<int>{1, 1} << 1
        << QStringList{"document", "Picture", "Text Document", "Text Document"};
    QTest::newRow("Ext. once: descending, with case")
        << QList<int>{0} << 0 << QStringList{"txt", "log", "doc", "BMP"};
    // The first click, on Type, flips the shared flag to descending, so the click on Ext. sorts
    // ascending.
    QTest::newRow("the flag is shared: Type, then Ext. ascends")
        << QList<int>{1, 0} << 0 << QStringList{"BMP", "doc", "log", "txt"};
}

void TestFileTypes::headerSorting() {
    QFETCH(QList<int>, clicks);
    QFETCH(int, column);
    QFETCH(QStringList, texts);
    Types types;
    types.select("log");
    for (const int section : clicks)
        types.clickHeader(section);
    QCOMPARE(types.column(column), texts);
    // The selected row stays selected.
    QTreeWidgetItem* current = types.list()->currentItem();
    QVERIFY(current && current->isSelected());
    QCOMPARE(current->text(0), QString("log"));
}

// Edit on .log shows class txtfile: the bare pword.exe with the Windows folder in front, and only
// the parameter part of the command, "%1".
void TestFileTypes::editWritesTheClass() {
    Types types;
    QStringList shown;
    ModalPlay play({{"Edit settings", [&](QWidget& dialog) {
                         shown = {field(dialog, "Extension"), field(dialog, "Application"),
                                  field(dialog, "RegistName"), field(dialog, "Parameter")};
                         setField(dialog, "RegistName", "Plain Text");
                         setField(dialog, "Parameter", "-r \"%1\"");
                         return ModalPlay::press(dialog, "OK");
                     }}});
    types.select("log");
    types.click("Edit");
    QVERIFY(play.finished());
    QCOMPARE(shown, (QStringList{".log", "\\Windows\\pword.exe", "Text Document", "\"%1\""}));
    // Written to the class: every extension of it shows the new type.
    QCOMPARE(types.column(1), (QStringList{"Picture", "document", "Plain Text", "Plain Text"}));
    // The program is written back as the bare pword.exe since it lives in the Windows folder,
    // while DefaultIcon gets the full path and keeps index 2.
    QCOMPARE(defaultOf(types.registry, "txtfile\\Shell\\Open\\Command"),
             QString("pword.exe -r \"%1\""));
    QCOMPARE(defaultOf(types.registry, "txtfile\\DefaultIcon"), QString("\\Windows\\pword.exe,2"));
}

// An empty Parameter is refused with a message box; afterwards Edit settings comes back showing
// the stored values, and Cancel leaves the class as it was.
void TestFileTypes::editRefusesEmptyFields() {
    Types types;
    QString message;
    QStringList restored;
    ModalPlay play({
        {"Edit settings",
         [](QWidget& dialog) {
             setField(dialog, "RegistName", "New Name");
             setField(dialog, "Parameter", "");
             return ModalPlay::press(dialog, "OK");
         }},
        {"",
         [&](QWidget& dialog) {
             // The step with an empty caption matches this message box by its empty title.
             message = static_cast<QMessageBox&>(dialog).text();
             return ModalPlay::press(dialog, "OK");
         }},
        {"Edit settings",
         [&](QWidget& dialog) {
             restored = {field(dialog, "RegistName"), field(dialog, "Parameter")};
             return ModalPlay::press(dialog, "Cancel");
         }},
    });
    types.select("doc");
    types.click("Edit");
    QVERIFY(play.finished());
    QCOMPARE(message,
             QString("This folder or file could not be found. Check the path or file name."));
    // The typed New Name is gone: the reopened fields show docfile's stored name and parameters.
    QCOMPARE(restored, (QStringList{"document", "%1"}));
    QCOMPARE(defaultOf(types.registry, "docfile"), QString("document"));
}

// Change opens Choose Program for .doc; picking Picture points .doc at picfile in the registry at
// once, before the Edit dialog is cancelled, and Application then shows pview.exe's full path.
void TestFileTypes::changeWritesAtOnce() {
    Types types;
    QString programAfterChange;
    ModalPlay play({
        {"Edit settings", [](QWidget& dialog) { return ModalPlay::press(dialog, "Change"); }},
        chooseProgram("Choose Program (.doc)", "Picture"),
        {"Edit settings",
         [&](QWidget& dialog) {
             programAfterChange = field(dialog, "Application");
             return ModalPlay::press(dialog, "Cancel");
         }},
    });
    types.select("doc");
    types.click("Edit");
    QVERIFY(play.finished());
    QCOMPARE(programAfterChange, QString("\\Windows\\pview.exe"));
    QCOMPARE(defaultOf(types.registry, ".doc"), QString("picfile"));
    // Cancel leaves the rows as they were until the next refill.
    QCOMPARE(types.column(1),
             (QStringList{"Picture", "document", "Text Document", "Text Document"}));
}

QTEST_MAIN(TestFileTypes)
#include "test_filetypes.moc"
