// The list's clipboard of entries through the main window's commands.

#include "appwindow.h"
#include "common/commandids.h"
#include "testsupport/dialogscript.h"
#include "tree/foldertree.h"
#include "view/folderlistwindow.h"

#include <QFile>
#include <QTest>

namespace {

// Folder A holds five small files and a subfolder F. B stays empty as a paste target. a.txt holds
// five characters, which is the size secondPasteAsksToReplace looks for in the question text.
void twoFoldersWithFiles(TestEnvironment& env) {
    env.makeFile("\\A\\a.txt", "12345");
    env.makeFile("\\A\\b.txt", "123");
    env.makeFile("\\A\\c.txt", "c");
    env.makeFile("\\A\\d.txt", "d");
    env.makeFile("\\A\\e.txt", "e");
    env.makeFile("\\A\\F\\inner.txt", "inner");
    env.makeFolder("\\B");
}

// This is the message box text expected when a copied source has disappeared before the paste.
const QString deletedSource =
    QStringLiteral("You cannot paste this file. The source file may have been deleted.");

bool exists(AppWindow& w, const QString& devicePath) {
    return QFile::exists(w.env.host(devicePath));
}

// This reads the cut mark of the row for name in the current listing, so rowOf has to find that
// row.
bool isCut(AppWindow& w, const QString& name) {
    return w.view().model().item(w.rowOf(name)).cut;
}

} // namespace

class TestClipboard : public QObject {
    Q_OBJECT

private slots:
    void cutThenPasteMovesAndEmpties();
    void copyThenPasteKeepsTheEntries();
    void secondPasteAsksToReplace();
    void pasteIntoTheSameFolder();
    void vanishedSourceEmptiesTheClipboard();
    void copyOfNothingEmptiesButLeavesPasteEnabled();
    void cutRowsStayDimmedUntilListedAgain();
    void pasteShortcutKeepsCutEntries();
    void cutInSearchResultsFollowsTheMovedFiles();
    void movedFolderReachesTheTree();
};

void TestClipboard::cutThenPasteMovesAndEmpties() {
    AppWindow w(twoFoldersWithFiles);
    // Both paste commands stay disabled until something is cut or copied.
    QVERIFY(!w.enabled(CmdPaste) && !w.enabled(CmdPasteShortcut));
    w.select({"a.txt", "F"});
    w.command(CmdCut);
    QVERIFY(w.enabled(CmdPaste) && w.enabled(CmdPasteShortcut));
    QCOMPARE(w.frame->fileClipboard().count(), 2);
    QVERIFY(isCut(w, "a.txt") && isCut(w, "F") && !isCut(w, "b.txt"));

    // The paste goes into whatever folder is listed, so B is listed first.
    w.view().list("\\B", 0);
    w.command(CmdPaste);
    QVERIFY(exists(w, "\\B\\a.txt") && exists(w, "\\B\\F\\inner.txt"));
    QVERIFY(!exists(w, "\\A\\a.txt") && !exists(w, "\\A\\F"));
    // A paste after a cut empties the clipboard and disables both paste commands. The moved
    // entries are then listed in B.
    QCOMPARE(w.frame->fileClipboard().count(), 0);
    QVERIFY(!w.enabled(CmdPaste) && !w.enabled(CmdPasteShortcut));
    QVERIFY(w.rowOf("a.txt") >= 0 && w.rowOf("F") >= 0);
}

void TestClipboard::copyThenPasteKeepsTheEntries() {
    AppWindow w(twoFoldersWithFiles);
    w.select({"b.txt"});
    w.command(CmdCopy);
    QVERIFY(!isCut(w, "b.txt"));
    w.view().list("\\B", 0);
    w.command(CmdPaste);
    QVERIFY(exists(w, "\\B\\b.txt") && exists(w, "\\A\\b.txt"));
    QCOMPARE(w.frame->fileClipboard().count(), 1);
    QVERIFY(w.enabled(CmdPaste));
    // The clipboard survives going elsewhere.
    w.view().list("", 0);
    QCOMPARE(w.frame->fileClipboard().count(), 1);
}

void TestClipboard::secondPasteAsksToReplace() {
    AppWindow w(twoFoldersWithFiles);
    w.select({"a.txt"});
    w.command(CmdCopy);
    w.view().list("\\B", 0);
    w.command(CmdPaste);
    // The first paste already put a.txt into B, so the second paste meets it and raises the
    // replace question. The script answers No, and the copy stays in the clipboard.
    DialogScript script({{"Replace existing File?", "No"}});
    w.command(CmdPaste);
    QVERIFY(script.finished());
    QVERIFY(script.seen()[0].texts.join('\n').contains("5 bytes"));
    QCOMPARE(w.frame->fileClipboard().count(), 1);
}

void TestClipboard::pasteIntoTheSameFolder() {
    AppWindow w(twoFoldersWithFiles);
    w.select({"a.txt"});
    w.command(CmdCopy);
    // Pasting into the folder the copy came from gives new names: "copy of" first, then "copy (2)
    // of".
    w.command(CmdPaste);
    w.command(CmdPaste);
    QVERIFY(exists(w, "\\A\\copy of a.txt") && exists(w, "\\A\\copy (2) of a.txt"));

    w.select({"b.txt"});
    w.command(CmdCut);
    // Cut and paste into the same folder is refused with a message box. b.txt stays where it is,
    // and the clipboard is still emptied.
    DialogScript script({{"", "OK"}});
    w.command(CmdPaste);
    QVERIFY(script.finished());
    QCOMPARE(script.seen()[0].texts, QStringList{"Illegal move operation."});
    QVERIFY(exists(w, "\\A\\b.txt"));
    QCOMPARE(w.frame->fileClipboard().count(), 0);
    QVERIFY(!w.enabled(CmdPaste));
}

void TestClipboard::vanishedSourceEmptiesTheClipboard() {
    AppWindow w(twoFoldersWithFiles);
    w.select({"a.txt", "b.txt"});
    w.command(CmdCopy);
    // b.txt is removed after the copy. The paste then reports the missing source and pastes
    // neither file, so a.txt does not appear in B even though it still exists.
    QVERIFY(QFile::remove(w.env.host("\\A\\b.txt")));
    w.view().list("\\B", 0);
    DialogScript script({{"", "OK"}});
    w.command(CmdPaste);
    QVERIFY(script.finished());
    QCOMPARE(script.seen()[0].texts, QStringList{deletedSource});
    QVERIFY(!exists(w, "\\B\\a.txt"));
    QCOMPARE(w.frame->fileClipboard().count(), 0);
    QVERIFY(!w.enabled(CmdPaste) && !w.enabled(CmdPasteShortcut));
}

void TestClipboard::copyOfNothingEmptiesButLeavesPasteEnabled() {
    AppWindow w(twoFoldersWithFiles);
    w.select({"a.txt"});
    w.command(CmdCopy);
    // A copy with nothing selected empties the clipboard but leaves Paste enabled. The paste that
    // follows creates nothing.
    w.view().selection().clearSelection();
    w.command(CmdCopy);
    QCOMPARE(w.frame->fileClipboard().count(), 0);
    QVERIFY(w.enabled(CmdPaste));
    w.view().list("\\B", 0);
    w.command(CmdPaste);
    QVERIFY(!exists(w, "\\B\\a.txt"));
    // Cut of nothing keeps what the clipboard had.
    w.view().list("\\A", 0);
    w.select({"a.txt"});
    w.command(CmdCopy);
    w.view().selection().clearSelection();
    // The clipboard also stays a copy; it is not switched to a cut.
    w.command(CmdCut);
    QCOMPARE(w.frame->fileClipboard().count(), 1);
    QVERIFY(!w.frame->fileClipboard().isCut());
}

void TestClipboard::cutRowsStayDimmedUntilListedAgain() {
    AppWindow w(twoFoldersWithFiles);
    w.select({"a.txt", "b.txt", "c.txt"});
    w.command(CmdCut);
    w.select({"d.txt", "e.txt"});
    // Copying d and e replaces the clipboard with two entries. The rows of a, b and c still keep
    // their cut mark, which the model shows as a ForegroundRole value.
    w.command(CmdCopy);
    QCOMPARE(w.frame->fileClipboard().count(), 2);
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        QVERIFY(isCut(w, name));
    QVERIFY(!isCut(w, "d.txt"));
    QVERIFY(w.view()
                .model()
                .data(w.view().model().index(w.rowOf("a.txt"), 0), Qt::ForegroundRole)
                .isValid());
    // Listing A again rebuilds the rows, and that clears the cut marks.
    w.view().list("\\A", 0);
    QVERIFY(!isCut(w, "a.txt"));
}

void TestClipboard::pasteShortcutKeepsCutEntries() {
    AppWindow w(twoFoldersWithFiles);
    w.select({"a.txt"});
    w.command(CmdCut);
    w.view().list("\\B", 0);
    // Paste Shortcut makes "Shortcut to a.lnk" and lists it, but leaves the cut entry in the
    // clipboard. The Paste that follows therefore still moves a.txt.
    w.command(CmdPasteShortcut);
    QVERIFY(exists(w, "\\B\\Shortcut to a.lnk"));
    QVERIFY(w.rowOf("Shortcut to a.lnk") >= 0);
    QCOMPARE(w.frame->fileClipboard().count(), 1);
    w.command(CmdPaste);
    QVERIFY(exists(w, "\\B\\a.txt") && !exists(w, "\\A\\a.txt"));
}

void TestClipboard::cutInSearchResultsFollowsTheMovedFiles() {
    AppWindow w(twoFoldersWithFiles);
    w.view().searchResults() = {{"\\A", "a.txt", 0, 0, 5}, {"\\A", "b.txt", 0, 0, 3}};
    w.view().list(FolderView::SearchFolder, 0);
    w.select({"a.txt"});
    w.command(CmdCut);
    // The clipboard records the search folder as the folder the entries came from.
    QCOMPARE(w.frame->fileClipboard().folder(), FolderView::SearchFolder);
    // Paste means nothing among the results.
    w.command(CmdPaste);
    QVERIFY(exists(w, "\\A\\a.txt"));

    w.view().list("\\B", 0);
    w.command(CmdPaste);
    QVERIFY(exists(w, "\\B\\a.txt"));
    // After the move, the result for a.txt points at B, while b.txt still points at A. Listing the
    // results again shows the new folder on the row.
    QCOMPARE(w.view().searchResults().front().folder, QString("\\B"));
    QCOMPARE(w.view().searchResults().back().folder, QString("\\A"));
    w.view().list(FolderView::SearchFolder, 0);
    QCOMPARE(w.view().model().item(w.rowOf("a.txt")).folder, QString("\\B"));
}

void TestClipboard::movedFolderReachesTheTree() {
    AppWindow w(twoFoldersWithFiles);
    // Once F has been moved into B, the tree pane holds a single F, and its parent is B.
    FolderTree* tree = w.frame->treePane();
    w.select({"F"});
    w.command(CmdCut);
    w.view().list("\\B", 0);
    w.command(CmdPaste);
    const auto found = tree->findItems("F", Qt::MatchRecursive);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first()->parent()->text(0), QString("B"));
}

QTEST_MAIN(TestClipboard)
#include "test_clipboard.moc"
