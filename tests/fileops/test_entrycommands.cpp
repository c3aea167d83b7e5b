// New Folder, renaming in place and the small selection commands, through
// the main window.

#include "appwindow.h"
#include "common/commandids.h"
#include "testsupport/dialogscript.h"
#include "fileops/newfolder.h"
#include "fileops/renameentry.h"
#include "platform/filenames.h"
#include "testsupport/listrows.h"
#include "view/folderlistwindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <optional>

// Registers std::optional<QString> with Qt's meta-type system so a QTest data column can hold it;
// rename_data passes an empty optional for the cancelled case and a filled one for typed text.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Gives \A a file with an extension, one without, a taken target name and a folder whose name
// contains a dot, plus one file at the root for the copy-path checks.
void filesAndAFolder(TestEnvironment& env) {
    env.makeFile("\\A\\a.txt", "a");
    env.makeFile("\\A\\plain", "p");
    env.makeFile("\\A\\taken.txt", "t");
    env.makeFolder("\\A\\My.Data");
    env.makeFile("\\top.txt", "root file");
}

// Checks the host disk through the path env.host gives for the device path, so the result reflects
// what really happened to the file rather than what the list shows.
bool exists(AppWindow& w, const QString& devicePath) {
    return QFile::exists(w.env.host(devicePath));
}

// Compared verbatim with the message's text, including the blank line before the character list.
const QString refusedCharacters =
    QStringLiteral("A filename cannot contain these characters:\n\n\\/:,;*?<>|");

// The list's open name editor.
QLineEdit* editor(AppWindow& w) {
    // Only a visible QLineEdit among the list's children counts as the open editor, so any hidden
    // ones are skipped; null means no editing is in progress.
    for (QLineEdit* field : w.list()->findChildren<QLineEdit*>()) {
        if (field->isVisible())
            return field;
    }
    return nullptr;
}

QString editorText(AppWindow& w) {
    QLineEdit* field = editor(w);
    // An empty string when no editor is open lets QCOMPARE fail cleanly instead of dereferencing
    // null.
    return field ? field->text() : QString();
}

// A window whose list shows the ".." row.
void showParentRow(AppWindow& w) {
    // The setting is followed by listing the current path again so the model gains the ".." row.
    w.view().settings().view.ShowUpLevel = 1;
    w.view().list(w.view().currentPath(), 0);
}

} // namespace

class TestEntryCommands : public QObject {
    Q_OBJECT

private slots:
    void newFolderTakesTheFirstFreeName();
    void newFolderGivesUpAfterTheLastName();
    void rename_data();
    void rename();
    void refusedNamesReopenTheEditor_data();
    void refusedNamesReopenTheEditor();
    void renameOfASearchResultUpdatesIt();
    void f2EditsTheFirstSelectedRowInPlace();
    void copyNameAndPath();
    void invertTwiceGivesTheSelectionBack();
};

// With "New Folder", "(2)" and "(4)" present, the new folder is "New Folder(3)": the gap is taken,
// not the number after the highest. Escape then closes the editor but keeps the folder.
void TestEntryCommands::newFolderTakesTheFirstFreeName() {
    AppWindow w([](TestEnvironment& env) {
        env.makeFolder("\\A\\New Folder");
        env.makeFolder("\\A\\New Folder(2)");
        env.makeFolder("\\A\\New Folder(4)");
    });
    w.command(CmdNewFolder);
    QVERIFY(exists(w, "\\A\\New Folder(3)"));
    QVERIFY(w.view().window()->editingLabel());
    QCOMPARE(w.view().model().item(w.list()->currentIndex().row()).name, QString("New Folder(3)"));
    QCOMPARE(editorText(w), QString("New Folder(3)"));
    QTest::keyClick(editor(w), Qt::Key_Escape);
    QVERIFY(!w.view().window()->editingLabel());

    // Once the plain "New Folder" is free again, the next command takes it ahead of any numbered
    // name.
    QVERIFY(QDir(w.env.host("\\A")).rmdir("New Folder"));
    w.command(CmdNewFolder);
    QVERIFY(exists(w, "\\A\\New Folder"));
    QTest::keyClick(editor(w), Qt::Key_Escape);
}

void TestEntryCommands::newFolderGivesUpAfterTheLastName() {
    AppWindow w([](TestEnvironment& env) {
        // Takes every name for attempts 1 up to newFolderAttempts - 1, so the first command still
        // finds the last name free, checked below as "New Folder(4096)".
        for (int attempt = 1; attempt < newFolderAttempts; ++attempt)
            env.makeFolder("\\A\\" + newFolderName(attempt));
    });
    w.command(CmdNewFolder);
    QVERIFY(exists(w, "\\A\\New Folder(4096)"));
    QVERIFY(w.view().window()->editingLabel());
    QTest::keyClick(editor(w), Qt::Key_Escape);

    // With every name now taken, the second command shows one message, answered OK by the script,
    // and makes no further folder.
    DialogScript script({{"", "OK"}});
    w.command(CmdNewFolder);
    QVERIFY(script.finished());
    QCOMPARE(script.seen()[0].texts, QStringList{"This folder cannot be created."});
    QVERIFY(!exists(w, "\\A\\New Folder(4097)"));
}

void TestEntryCommands::rename_data() {
    QTest::addColumn<bool>("hideExtensions");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<std::optional<QString>>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("nameAfter"); // the entry's name on disk afterwards
    QTest::addColumn<QString>("message");

    // Holds no text; the "cancelled" row expects RenameListEntry to return false and leave the
    // name as it was.
    const std::optional<QString> cancelled;
    // With extensions hidden only the base name is typed, and the entry's extension is appended:
    // "b" becomes "b.txt".
    QTest::newRow("hidden extension kept")
        << true << "a.txt" << std::optional<QString>("b") << true << "b.txt"
        << "";
    // The typed dot is kept as part of the name, so "b.doc" with a hidden ".txt" gives
    // "b.doc.txt".
    QTest::newRow("typed extension doubled")
        << true << "a.txt" << std::optional<QString>("b.doc") << true << "b.doc.txt"
        << "";
    QTest::newRow("no extension to keep")
        << true << "plain" << std::optional<QString>("other") << true << "other"
        << "";
    // A folder's dot is not treated as an extension: "My.Data" renamed to "X" stays "X".
    QTest::newRow("folders keep none")
        << true << "My.Data" << std::optional<QString>("X") << true << "X"
        << "";
    QTest::newRow("shown extensions are typed")
        << false << "a.txt" << std::optional<QString>("b.md") << true << "b.md"
        << "";
    QTest::newRow("double quote allowed")
        << false << "a.txt" << std::optional<QString>("say \"hi\".txt") << true << "say \"hi\".txt"
        << "";
    // Typing the current base name is still accepted and leaves "a.txt" as it was.
    QTest::newRow("unchanged name")
        << true << "a.txt" << std::optional<QString>("a") << true << "a.txt"
        << "";
    QTest::newRow("cancelled") << true << "a.txt" << cancelled << false << "a.txt"
                               << "";
    // Renaming onto an existing name is refused with one message and the entry keeps its name.
    QTest::newRow("name taken") << false << "a.txt" << std::optional<QString>("taken.txt") << false
                                << "a.txt"
                                << "Cannot rename file.";
    // The ".." row is refused without any message.
    QTest::newRow("parent row") << true << ".." << std::optional<QString>("x") << false << ".."
                                << "";
}

void TestEntryCommands::rename() {
    QFETCH(bool, hideExtensions);
    QFETCH(QString, entry);
    QFETCH(std::optional<QString>, text);
    QFETCH(bool, accepted);
    QFETCH(QString, nameAfter);
    QFETCH(QString, message);

    AppWindow w(filesAndAFolder);
    // Set before showParentRow, whose listing of the folder then runs with this setting in place.
    w.view().settings().view.HideExtensions = hideExtensions;
    showParentRow(w);
    const int row = w.rowOf(entry);
    QVERIFY(row >= 0);
    std::optional<DialogScript> script;
    // A script is made only for rows that expect a message, so any other dialog is left
    // unanswered.
    if (!message.isEmpty())
        script.emplace(std::initializer_list<DialogScript::Step>{{"", "OK"}});
    // The text is given directly instead of through an editor, so the outcome does not depend on
    // typing.
    QCOMPARE(RenameListEntry(w.view(), w.frame->treePane(), w.frame.get(), row, text), accepted);
    if (script) {
        QVERIFY(script->finished());
        QCOMPARE(script->seen()[0].texts, QStringList{message});
    }
    // Both accepted and refused renames here end with the editor closed, unlike the refused
    // characters below, which reopen it.
    QVERIFY(!w.view().window()->editingLabel());
    QCOMPARE(w.view().model().item(row).name, nameAfter);
    // ".." has no file of its own, so the disk checks skip it.
    if (entry != "..")
        QVERIFY(exists(w, "\\A\\" + nameAfter));
    if (nameAfter != entry && entry != "..")
        QVERIFY(!exists(w, "\\A\\" + entry));
}

void TestEntryCommands::refusedNamesReopenTheEditor_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("colon") << "a:b" << refusedCharacters;
    QTest::newRow("backslash") << "a\\b" << refusedCharacters;
    QTest::newRow("pipe") << "x|" << refusedCharacters;
    // An empty name gets its own message instead of the character list.
    QTest::newRow("empty") << ""
                           << "Input file name.";
}

void TestEntryCommands::refusedNamesReopenTheEditor() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    AppWindow w(filesAndAFolder);
    const int row = w.rowOf("a.txt");
    DialogScript script({{"", "OK"}});
    // After refusal the file is untouched and the editor is open again on the same row, still
    // holding the refused text for correction.
    QVERIFY(!RenameListEntry(w.view(), w.frame->treePane(), w.frame.get(), row, text));
    QVERIFY(script.finished());
    QCOMPARE(script.seen()[0].texts, QStringList{message});
    QVERIFY(exists(w, "\\A\\a.txt"));
    QVERIFY(w.view().window()->editingLabel());
    QCOMPARE(w.list()->currentIndex().row(), row);
    QCOMPARE(editorText(w), text);
}

void TestEntryCommands::renameOfASearchResultUpdatesIt() {
    AppWindow w(filesAndAFolder);
    // Two results in different folders, \A and the root, each given by folder and name.
    w.view().searchResults() = {{"\\A", "plain", 0, 0, 1}, {"", "top.txt", 0, 0, 9}};
    w.view().list(FolderView::SearchFolder, 0);
    QVERIFY(RenameListEntry(w.view(), w.frame->treePane(), w.frame.get(), w.rowOf("plain"),
                            QString("renamed")));
    QVERIFY(exists(w, "\\A\\renamed"));
    // Listing the search folder again still shows the new name, so the stored result was updated
    // and not only the model row.
    w.view().list(FolderView::SearchFolder, 0);
    QCOMPARE(rowNames(w.view()), (QStringList{"renamed", "top.txt"}));
}

void TestEntryCommands::f2EditsTheFirstSelectedRowInPlace() {
    AppWindow w(filesAndAFolder);
    // Selected in this order, yet F2 opens the editor on "plain", which the test treats as the
    // first selected row.
    w.select({"taken.txt", "plain"});
    QTest::keyClick(w.list(), Qt::Key_F2);
    QVERIFY(w.view().window()->editingLabel());
    QCOMPARE(editorText(w), QString("plain"));
    QLineEdit* field = editor(w);
    field->selectAll();
    QTest::keyClicks(field, "newname");
    // Keys typed into the editor are the editor's, not commands.
    QTest::keyClick(field, Qt::Key_Delete);
    // Delete went to the editor's text, so no file was deleted.
    QVERIFY(exists(w, "\\A\\plain"));
    QTest::keyClick(field, Qt::Key_Return);
    // The rename completes through the event loop after Return, hence the polling QTRY_VERIFY.
    QTRY_VERIFY(exists(w, "\\A\\newname"));
    QVERIFY(!exists(w, "\\A\\plain"));
    QVERIFY(w.rowOf("newname") >= 0);

    // A refused name: the message, then the editor again, ready for typing.
    QTest::keyClick(w.list(), Qt::Key_F2);
    {
        // Its block ends the script once the message's OK is given, so it answers no later dialog.
        DialogScript script({{"", "OK"}});
        QTest::keyClicks(editor(w), "a:b");
        QTest::keyClick(editor(w), Qt::Key_Return);
        QTRY_VERIFY(script.finished());
    }
    // The editor reopens through the event loop, so the test polls until it is there again.
    QTRY_VERIFY(editor(w));
    QCOMPARE(editorText(w), QString("a:b"));
    editor(w)->selectAll();
    QTest::keyClicks(editor(w), "fixed");
    QTest::keyClick(editor(w), Qt::Key_Return);
    QTRY_VERIFY(exists(w, "\\A\\fixed"));
    // F2 still opens an editor after the corrected rename; Escape closes it without renaming
    // anything.
    QTest::keyClick(w.list(), Qt::Key_F2);
    QVERIFY(editor(w));
    QTest::keyClick(editor(w), Qt::Key_Escape);
}

void TestEntryCommands::copyNameAndPath() {
    // The second argument "" lets top.txt be selected directly, and its copied path is "\top.txt".
    AppWindow w(filesAndAFolder, "");
    w.select({"top.txt"});
    w.command(CmdCopyPath);
    QCOMPARE(QApplication::clipboard()->text(), QString("\\top.txt"));
    w.command(CmdCopyName);
    QCOMPARE(QApplication::clipboard()->text(), QString("top.txt"));

    w.view().list("\\A", 0);
    showParentRow(w);
    w.select({"plain", "a.txt"});
    w.command(CmdCopyName);
    // With two rows selected only one name is copied, "a.txt", even though it was selected second.
    QCOMPARE(QApplication::clipboard()->text(), QString("a.txt"));
    w.select({".."});
    w.command(CmdCopyPath);
    // With only ".." selected Copy Path leaves the clipboard as it was, still holding "a.txt".
    QCOMPARE(QApplication::clipboard()->text(), QString("a.txt"));
}

void TestEntryCommands::invertTwiceGivesTheSelectionBack() {
    AppWindow w(filesAndAFolder);
    showParentRow(w);
    w.select({"a.txt", "plain"});
    w.command(CmdInvertSelection);
    // Inverting two rows selects every other row, ".." included, so the count is the model's size
    // minus 2.
    QCOMPARE(selectedNames(w.view()).size(), w.view().model().size() - 2);
    QVERIFY(selectedNames(w.view()).contains(".."));
    w.command(CmdInvertSelection);
    // Inverting again restores the same two names; sorting makes the comparison independent of
    // their order.
    QStringList names = selectedNames(w.view());
    names.sort();
    QCOMPARE(names, (QStringList{"a.txt", "plain"}));
}

QTEST_MAIN(TestEntryCommands)
#include "test_entrycommands.moc"
