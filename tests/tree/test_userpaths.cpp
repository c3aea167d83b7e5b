// The user-path organiser: adding, editing and deleting entries, with the
// checks at the end of an edit.

#include "common/viewsettings.h"
#include "platform/registry.h"
#include "testsupport/modaldialog.h"
#include "testsupport/testenvironment.h"
#include "tree/userpathdialog.h"
#include "view/folderview.h"
#include "view/rootdisplayname.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// Tests compare these with the last label text the message box shows.
const QString notFound =
    QStringLiteral("This folder or file could not be found. Check the path or file name.");
const QString refused =
    QStringLiteral("A filename cannot contain these characters:\n\n\\/:,;*?<>|");

// A device with a few folders, and the organiser open over `paths`.
struct Organiser {
    TestEnvironment env;
    Registry registry{env.registryFile()};
    QWidget mainWindow;
    QStringList paths;
    // Built over the paths member. The tests expect that member to change with the dialog's Add,
    // Edit and Delete.
    std::unique_ptr<UserPathDialog> dialog;

    explicit Organiser(const QStringList& initial, const QString& current = "\\A") {
        env.makeFolder("\\A\\B");
        env.makeFolder("\\C");
        env.makeFile("\\A\\file.txt");
        // A temporary built with the registry; the root's display name is expected later as "My
        // Handheld PC".
        RootDisplayName(registry);
        paths = initial;
        mainWindow.show();
        // The dialog is parented to a shown main window and shown itself, not run with exec(), so
        // its buttons can be clicked directly.
        dialog = std::make_unique<UserPathDialog>(&mainWindow, paths, current);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }

    QTreeWidget* list() { return dialog->list(); }
    QStringList rows() {
        QStringList texts;
        for (int row = 0; row < list()->topLevelItemCount(); ++row)
            texts.append(list()->topLevelItem(row)->text(0));
        return texts;
    }
    QPushButton* button(const QString& text) {
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (QString(button->text()).remove('&') == text)
                return button;
        }
        return nullptr;
    }
    // The inline editor is found as a QLineEdit child of the list's viewport.
    QLineEdit* editor() { return list()->viewport()->findChild<QLineEdit*>(); }
    // Waits for the editor, then types `text` over its own and presses `key`.
    void finishEdit(const QString& text, Qt::Key key = Qt::Key_Return) {
        // Waits until the dialog reports an edit in progress and the editor exists, since the
        // editor opens asynchronously.
        QTRY_VERIFY(dialog->editingLabel() && editor());
        // A null text keeps what the editor holds. An empty but non-null string would clear it.
        if (!text.isNull())
            editor()->setText(text);
        QTest::keyClick(editor(), key);
    }
    void select(int row) { list()->setCurrentItem(list()->topLevelItem(row)); }
};

} // namespace

class TestUserPaths : public QObject {
    Q_OBJECT

private slots:
    void opensWithTheTable();
    void addTakesTheFolderShown_data();
    void addTakesTheFolderShown();
    void rootNameIsNotFoundAndEscapeKeepsIt();
    void endOfEdit_data();
    void endOfEdit();
    void buttonsFollowTheCount();
    void deletingTheFirstOfThree();
    void editingBlocksTheButtons();
};

void TestUserPaths::opensWithTheTable() {
    Organiser o({"\\A", "\\C"});
    QCOMPARE(o.dialog->windowTitle(), QString("User Path"));
    QCOMPARE(o.list()->headerItem()->text(0), QString("Path"));
    QCOMPARE(o.list()->columnCount(), 1);
    QCOMPARE(o.rows(), QStringList({"\\A", "\\C"}));
}

void TestUserPaths::addTakesTheFolderShown_data() {
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("added");
    QTest::newRow("a folder") << "\\A\\B"
                              << "\\A\\B";
    // Adding while the root or the search results are shown adds the root's display name.
    QTest::newRow("the root") << ""
                              << "My Handheld PC";
    QTest::newRow("the search results") << FolderView::SearchFolder << "My Handheld PC";
}

void TestUserPaths::addTakesTheFolderShown() {
    QFETCH(QString, current);
    QFETCH(QString, added);
    Organiser o({"\\C"}, current);
    o.button("Add")->click();
    QCOMPARE(o.paths, QStringList({"\\C", added}));
    QCOMPARE(o.rows(), o.paths);
    // The editor is open on the new row; confirming a folder keeps it.
    QTRY_VERIFY(o.dialog->editingLabel());
    QCOMPARE(o.editor()->text(), added);
    QCOMPARE(o.list()->currentItem(), o.list()->topLevelItem(1));
}

void TestUserPaths::rootNameIsNotFoundAndEscapeKeepsIt() {
    // Starting from the search results, Add inserts "My Handheld PC". The end-of-edit check
    // rejects that name as not found.
    Organiser o({}, FolderView::SearchFolder);
    o.button("Add")->click();
    {
        // Made before Return is pressed, so its polling answers the message box that the key
        // raises.
        ModalDialogAnswer answer;
        o.finishEdit(QString());
        QTRY_VERIFY(answer.answered());
        QCOMPARE(answer.texts().last(), notFound);
    }
    // Edited again; Escape leaves the entry as it was added.
    o.finishEdit(QString(), Qt::Key_Escape);
    QTRY_VERIFY(!o.dialog->editingLabel());
    QVERIFY(o.dialog->isVisible());
    QCOMPARE(o.paths, QStringList{"My Handheld PC"});
    QCOMPARE(o.rows(), o.paths);
}

void TestUserPaths::endOfEdit_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: taken
    QTest::newRow("a path with backslashes") << "\\A\\B" << QString();
    // A bare name is accepted and stored exactly as typed, without a leading backslash added.
    QTest::newRow("a folder without the leading backslash") << "C" << QString();
    QTest::newRow("a colon") << "\\A:B" << refused;
    QTest::newRow("a slash") << "/A/B" << refused;
    QTest::newRow("a question mark") << "\\A?" << refused;
    QTest::newRow("a file") << "\\A\\file.txt" << notFound;
    QTest::newRow("nothing there") << "\\Missing" << notFound;
    // Empty input gets the same not-found message as a missing folder.
    QTest::newRow("empty: the root's name") << "" << notFound;
}

void TestUserPaths::endOfEdit() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Organiser o({"\\C", "\\A"});
    o.select(1);
    o.button("Edit")->click();
    if (message.isEmpty()) {
        o.finishEdit(typed);
        // QTRY is used because the edit may finish after the key click returns.
        QTRY_COMPARE(o.paths, QStringList({"\\C", typed}));
        QCOMPARE(o.rows(), o.paths);
        QVERIFY(!o.dialog->editingLabel());
        return;
    }
    {
        ModalDialogAnswer answer;
        o.finishEdit(typed);
        QTRY_VERIFY(answer.answered());
        QCOMPARE(answer.texts().last(), message);
    }
    // The same row is edited again with what was typed; Escape keeps the entry.
    QTRY_VERIFY(o.dialog->editingLabel() && o.editor());
    // The reopened editor holds the rejected text, not the old entry.
    QCOMPARE(o.editor()->text(), typed);
    QCOMPARE(o.list()->currentItem(), o.list()->topLevelItem(1));
    o.finishEdit(QString(), Qt::Key_Escape);
    QTRY_VERIFY(!o.dialog->editingLabel());
    // The refused text never reaches the list, so the entry stays "\A".
    QCOMPARE(o.paths, QStringList({"\\C", "\\A"}));
    QCOMPARE(o.rows(), o.paths);
}

void TestUserPaths::buttonsFollowTheCount() {
    QStringList ten;
    // Fills the list up to the limit. select(9) and the expected 9 below assume that maxUserPaths
    // is 10.
    for (int n = 0; n < maxUserPaths; ++n)
        ten.append("\\C");
    Organiser o(ten);
    // At the limit only Add is disabled.
    QVERIFY(!o.button("Add")->isEnabled());
    QVERIFY(o.button("Delete")->isEnabled() && o.button("Edit")->isEnabled());
    o.select(9);
    o.button("Delete")->click();
    QCOMPARE(o.paths.size(), 9);
    QVERIFY(o.button("Add")->isEnabled());

    Organiser empty({});
    QVERIFY(empty.button("Add")->isEnabled());
    // With no entries, Delete and Edit are disabled and Add stays enabled.
    QVERIFY(!empty.button("Delete")->isEnabled() && !empty.button("Edit")->isEnabled());
}

void TestUserPaths::deletingTheFirstOfThree() {
    Organiser o({"\\A", "\\A\\B", "\\C"});
    o.select(0);
    o.button("Delete")->click();
    QCOMPARE(o.paths, QStringList({"\\A\\B", "\\C"}));
    QCOMPARE(o.rows(), o.paths);
    // Without a selected row Delete and Edit do nothing.
    o.list()->clearSelection();
    o.button("Delete")->click();
    o.button("Edit")->click();
    QCOMPARE(o.paths.size(), 2);
    QVERIFY(!o.dialog->editingLabel());
}

void TestUserPaths::editingBlocksTheButtons() {
    Organiser o({"\\A", "\\C"});
    o.select(0);
    o.button("Edit")->click();
    QTRY_VERIFY(o.dialog->editingLabel());
    // While an edit is open, Delete, Add and OK have no effect, and the dialog stays open.
    o.button("Delete")->click();
    o.button("Add")->click();
    o.button("OK")->click();
    QCOMPARE(o.paths.size(), 2);
    QVERIFY(o.dialog->isVisible());
    // Enter ends the edit, not the dialog.
    o.finishEdit("\\A\\B");
    QTRY_COMPARE(o.paths, QStringList({"\\A\\B", "\\C"}));
    QVERIFY(o.dialog->isVisible());
    // Once the edit has ended, OK closes the dialog as accepted.
    o.button("OK")->click();
    QVERIFY(!o.dialog->isVisible());
    QCOMPARE(o.dialog->result(), int(QDialog::Accepted));
}

QTEST_MAIN(TestUserPaths)
#include "test_userpaths.moc"
