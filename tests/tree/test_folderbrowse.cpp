/*
 * Tests the folder browse dialog over a temporary device. It covers where the dialog opens, that
 * its tree shows folders only, how new folders are named, renaming with its messages, and what OK
 * and Cancel leave in the picker. Each test builds a Browse fixture, which creates a fixed set of
 * folders and opens the dialog at a given path. Any modal dialog raised by a call is answered by a
 * DialogScript made before that call.
 */
#include "platform/registry.h"
#include "testsupport/dialogscript.h"
#include "testsupport/testenvironment.h"
#include "tree/folderbrowsedialog.h"
#include "view/folderview.h"
#include "view/rootdisplayname.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Returns the column 0 texts of an item's direct children, in tree order.
QStringList childNames(const QTreeWidgetItem* item) {
    QStringList names;
    for (int index = 0; index < item->childCount(); ++index)
        names.append(item->child(index)->text(0));
    return names;
}

// A device with a few folders, and the dialog over it opened at `current`.
struct Browse {
    TestEnvironment env;
    Registry registry{env.registryFile()};
    // The picker supplies the dialog's title and a starting result of "\start". That result stays
    // in place when the dialog is cancelled.
    FolderPicker picker{QStringLiteral("Copy file to"), QStringLiteral("\\start")};
    std::unique_ptr<FolderBrowseDialog> dialog;

    explicit Browse(const QString& current) {
        for (const char* folder : {"\\Data\\New Folder", "\\Data\\New Folder(2)", "\\Data\\Keep",
                                   "\\Recycled", "\\.hidden", "\\My Documents", "\\data"})
            env.makeFolder(folder);
        env.makeFile("\\Data\\file.txt");
        // A temporary built with the registry before the dialog exists; tests later compare the
        // root item's text with RootDisplayName().
        RootDisplayName(registry);
        dialog = std::make_unique<FolderBrowseDialog>(nullptr, picker, current, "My Documents");
    }
    QTreeWidget* tree() { return dialog->tree(); }
    QString selected() {
        // Returns "(none)" when no item is current, so data rows can name that case as a plain
        // string.
        return tree()->currentItem() ? dialog->itemPath(tree()->currentItem()) : "(none)";
    }
    bool exists(const QString& path) { return QDir(env.host(path)).exists(); }
};

} // namespace

class TestFolderBrowse : public QObject {
    Q_OBJECT

private slots:
    void opensAtTheCurrentFolder_data();
    void opensAtTheCurrentFolder();
    void showsFoldersOnly();
    void newFolderTakesTheNextName();
    void renames_data();
    void renames();
    void theRootCannotBeRenamed();
    void okGivesTheSelectedPath();
};

void TestFolderBrowse::opensAtTheCurrentFolder_data() {
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("selected");
    QTest::newRow("folder") << "\\Data\\Keep"
                            << "\\Data\\Keep";
    QTest::newRow("exact case") << "\\data"
                                << "\\data";
    // "Gone" does not exist, so the dialog stops at the deepest part it can follow, \Data.
    QTest::newRow("missing part") << "\\Data\\Gone\\Deeper"
                                  << "\\Data";
    QTest::newRow("root") << ""
                          << "(none)";
    // Both the empty root path and the search-results path leave no item current.
    QTest::newRow("search results") << FolderView::SearchFolder << "(none)";
}

void TestFolderBrowse::opensAtTheCurrentFolder() {
    QFETCH(QString, current);
    QFETCH(QString, selected);
    Browse b(current);
    QCOMPARE(b.dialog->windowTitle(), QString("Copy file to"));
    QCOMPARE(b.selected(), selected);
}

void TestFolderBrowse::showsFoldersOnly() {
    Browse b("\\Data");
    QTreeWidgetItem* root = b.tree()->topLevelItem(0);
    QCOMPARE(root->text(0), RootDisplayName());
    // The expected order puts ".hidden" first and "data" before "Data". Neither "Recycled" nor
    // file.txt appears.
    QCOMPARE(childNames(root), (QStringList{".hidden", "data", "Data", "My Documents"}));
    b.tree()->currentItem()->setExpanded(true);
    QCOMPARE(childNames(b.tree()->currentItem()),
             (QStringList{"Keep", "New Folder", "New Folder(2)"}));
}

void TestFolderBrowse::newFolderTakesTheNextName() {
    Browse b("\\Data");
    // \Data already holds "New Folder" and "New Folder(2)", so the first new folder becomes "New
    // Folder(3)" and is selected. The second call then creates a plain "New Folder" inside it.
    b.dialog->newFolder();
    QVERIFY(b.exists("\\Data\\New Folder(3)"));
    QCOMPARE(b.selected(), QString("\\Data\\New Folder(3)"));
    QVERIFY(b.picker.changed);
    b.dialog->newFolder();
    QVERIFY(b.exists("\\Data\\New Folder(3)\\New Folder"));
}

void TestFolderBrowse::renames_data() {
    QTest::addColumn<QString>("newName");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("message");
    QTest::newRow("new name") << "Kept" << true << "";
    QTest::newRow("same name") << "Keep" << false << "";
    // A name already used by a sibling is refused with a message box, and the picker is not marked
    // changed.
    QTest::newRow("name taken") << "New Folder" << false << "This file cannot be renamed.";
}

void TestFolderBrowse::renames() {
    QFETCH(QString, newName);
    QFETCH(bool, changed);
    QFETCH(QString, message);
    Browse b("\\Data\\Keep");
    QTreeWidgetItem* item = b.tree()->currentItem();
    QList<DialogScript::Step> steps;
    // The rename dialog has its own field; the script types nothing, so the
    // name is set before the script presses OK.
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(QApplication::activeModalWidget());
        QLineEdit* field = nullptr;
        for (QLineEdit* edit : QApplication::activeModalWidget()->findChildren<QLineEdit*>()) {
            if (!edit->isReadOnly())
                field = edit;
        }
        QCOMPARE(field->selectedText(), QString("Keep"));
        field->setText(newName);
    });
    std::unique_ptr<DialogScript> script;
    // A refused name raises a second, untitled message box after the rename dialog, so the script
    // needs a second step for it.
    if (message.isEmpty())
        script.reset(new DialogScript({{"Rename folder", "OK"}}));
    else
        script.reset(new DialogScript({{"Rename folder", "OK"}, {"", "OK"}}));
    // Blocks in the modal rename dialog. The queued lambda and the script both act inside its
    // loop, so both are done by the time it returns.
    b.dialog->renameFolder();
    QVERIFY(script->finished());
    if (!message.isEmpty())
        QCOMPARE(script->seen()[1].texts, QStringList{message});
    QCOMPARE(b.picker.changed, changed);
    // After a refused rename, both the item and the folder on disk keep the name "Keep".
    const QString expected = message.isEmpty() ? newName : QString("Keep");
    QCOMPARE(item->text(0), expected);
    QVERIFY(b.exists("\\Data\\" + expected));
}

void TestFolderBrowse::theRootCannotBeRenamed() {
    Browse b("");
    b.tree()->setCurrentItem(b.tree()->topLevelItem(0));
    // Renaming the root opens no rename dialog, only an untitled message, which the script
    // answers.
    DialogScript script({{"", "OK"}});
    b.dialog->renameFolder();
    QVERIFY(script.finished());
    QCOMPARE(script.seen()[0].texts, QStringList{RootDisplayName() + "\n\ncannot be renamed."});
}

void TestFolderBrowse::okGivesTheSelectedPath() {
    Browse b("\\Data\\Keep");
    DialogScript script({{"Copy file to", "OK"}});
    // The script presses OK on the browse dialog itself once exec() shows it. The picker result
    // then becomes the selected path.
    QCOMPARE(b.dialog->exec(), int(QDialog::Accepted));
    QCOMPARE(b.picker.result, QString("\\Data\\Keep"));

    Browse none("");
    DialogScript cancel({{"Copy file to", "Cancel"}});
    QCOMPARE(none.dialog->exec(), int(QDialog::Rejected));
    // When nothing is selected and Cancel is pressed, the picker keeps its starting "\start".
    QCOMPARE(none.picker.result, QString("\\start"));
}

QTEST_MAIN(TestFolderBrowse)
#include "test_folderbrowse.moc"
