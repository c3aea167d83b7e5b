// The progress and question dialogs for real, through the main window's
// Delete command and through StartCopyMove.

#include "app/appframe.h"
#include "app/statusbar.h"
#include "appwindow.h"
#include "testsupport/dialogscript.h"
#include "diskfixture.h"
#include "enginerun.h"
#include "fileops/startcopymove.h"
#include "platform/devicefs.h"
#include "platform/registry.h"
#include "testsupport/listrows.h"
#include "testsupport/testenvironment.h"
#include "tree/foldertree.h"
#include "view/folderlistwindow.h"
#include "view/formats.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <functional>

#include <utime.h>

namespace {

// The main window over a folder with two files and a folder tree.
struct Window : AppWindow {
    // a.txt has 5 bytes and b.txt 3, and folder F has content, so deleting F asks its own
    // question.
    Window()
        : AppWindow([](TestEnvironment& env) {
              env.makeFile("\\A\\a.txt", "12345");
              env.makeFile("\\A\\b.txt", "123");
              env.makeFile("\\A\\F\\inner.txt", "inner");
              env.makeFolder("\\A\\F\\Sub");
          }) {}
    void pressDelete() {
        // The list gets focus first so the key reaches it and is taken as the Delete command.
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_Delete);
    }
};

// A plain main window for the dialogs to centre on.
struct MainWindow {
    QWidget widget;
    // Shown at a fixed size and place so the dialogs' expected positions can be worked out from
    // its frame.
    MainWindow() {
        widget.resize(800, 600);
        widget.move(40, 30);
        widget.show();
    }
};

// The dialog's place as it is centred on the main window.
QPoint centredOn(const QWidget& main, const QSize& dialog) {
    const QRect frame = main.frameGeometry();
    // Only the vertical offset is held at 0 or more: a dialog 700 high on a frame 600 high gives
    // max(0, -50) = 0, so the dialog's top meets the frame's top.
    return frame.topLeft() + QPoint((frame.width() - dialog.width()) / 2,
                                    std::max(0, (frame.height() - dialog.height()) / 2));
}

// The buttons of the per-folder delete question, in the order they are shown.
const QStringList fourButtons{"&Yes", "&All", "&No", "&Cancel"};

} // namespace

class TestFileOpDialogs : public QObject {
    Q_OBJECT

private slots:
    void deleteRemovesTheRowsOfWhatWent();
    void declinedDeleteChangesNothing();
    void deleteCancelledKeepsTheRestListed();
    void replaceQuestionShowsBothFiles();
    void mergeQuestionNamesTheRoot();
    void refusedRequestShowsItsMessage();
    void failureIsReportedAndTheRunEnds();
    void cancelDuringALongCopy();
    void quittingMidRunCancelsIt();
};

void TestFileOpDialogs::deleteRemovesTheRowsOfWhatWent() {
    Window w;
    QVERIFY(w.frame->treePane()->findItems("F", Qt::MatchRecursive).size() == 1);
    w.select({"a.txt", "F"});
    DialogScript script({{"Confirm File Delete", "Yes"}, {"Confirm File Delete", "Yes"}});
    w.pressDelete();
    QVERIFY(script.finished());
    const auto& seen = script.seen();
    // The first question counts the selection; the second asks about F, which is not empty, with
    // four buttons.
    QCOMPARE(seen[0].texts, QStringList{"Do you really want to delete 2 files ?"});
    QCOMPARE(seen[0].buttons, (QStringList{"&Yes", "&No"}));
    QCOMPARE(seen[0].position, centredOn(*w.frame, seen[0].size));
    QCOMPARE(seen[1].texts, QStringList{"'F' is a folder. Do you really want to delete it ?"});
    QCOMPARE(seen[1].buttons, fourButtons);
    QCOMPARE(seen[1].position, centredOn(*w.frame, seen[1].size));

    QVERIFY(!QFile::exists(w.env.host("\\A\\F")) && !QFile::exists(w.env.host("\\A\\a.txt")));
    QCOMPARE(rowNames(w.view()), QStringList{"b.txt"});
    // The status bar is recomputed for what is left: one file, b.txt's 3 bytes.
    QCOMPARE(w.frame->statusBarPane()->partTexts(), (QStringList{"1 files", "3 bytes"}));
    // The deleted folder also disappears from the tree.
    QVERIFY(w.frame->treePane()->findItems("F", Qt::MatchRecursive).isEmpty());
}

void TestFileOpDialogs::declinedDeleteChangesNothing() {
    Window w;
    w.select({"a.txt"});
    DialogScript script({{"Confirm File Delete", "No"}});
    w.pressDelete();
    QVERIFY(script.finished());
    // With one row selected the question names the file instead of counting.
    QCOMPARE(script.seen()[0].texts, QStringList{"Do you really want to delete 'a.txt' ?"});
    QVERIFY(QFile::exists(w.env.host("\\A\\a.txt")));
    QVERIFY(rowNames(w.view()).contains("a.txt"));
}

void TestFileOpDialogs::deleteCancelledKeepsTheRestListed() {
    Window w;
    QVERIFY(DeviceFs::setAttributes("\\A\\b.txt", FILE_ATTRIBUTE_READONLY));
    // The folder is listed again after the read-only attribute is set.
    w.view().list("\\A", 0);
    w.select({"a.txt", "b.txt", "F"});
    // The third question, about read-only b.txt, gets Cancel; F and a.txt come before it and stay
    // deleted.
    DialogScript script({{"Confirm File Delete", "Yes"},
                         {"Confirm File Delete", "Yes"},
                         {"Confirm File Delete", "Cancel"}});
    w.pressDelete();
    QVERIFY(script.finished());
    QCOMPARE(script.seen()[2].texts,
             QStringList{"The file 'b.txt' is READ-ONLY. Do you really want to delete it ?"});
    // Rows are in the list's order: F, a.txt, b.txt.
    QCOMPARE(rowNames(w.view()), QStringList{"b.txt"});
    QVERIFY(QFile::exists(w.env.host("\\A\\b.txt")));
}

void TestFileOpDialogs::replaceQuestionShowsBothFiles() {
    MainWindow main;
    TestEnvironment env;
    env.makeFile("\\S\\f.txt", QByteArray(1234, 'n'));
    env.makeFile("\\T\\f.txt", QByteArray(5678, 'o'));
    QVERIFY(DeviceFs::setAttributes("\\T\\f.txt", FILE_ATTRIBUTE_READONLY));
    // Sets both access and modification times; the expected "Modified" line is formatted from the
    // same seconds, so both sides match.
    const struct utimbuf times { 1'000'000'000, 1'000'000'000 };
    utime(QFile::encodeName(env.host("\\T\\f.txt")).constData(), &times);

    std::vector<FileOpEntry> entries{entryOf("\\S\\f.txt")};
    FileOpJob job;
    DialogScript script({{"Replace existing File?", "Yes"}});
    // Returns 1 for this completed run; the refused request below returns 2.
    QCOMPARE(StartCopyMove(&main.widget, job, "\\T", entries, false), 1);
    QVERIFY(script.finished());
    const DialogScript::Seen& seen = script.seen()[0];
    QCOMPARE(seen.texts.first(), QStringLiteral("this READ-ONLY file 'f.txt' already exists."));
    QVERIFY(seen.texts.contains("From:") && seen.texts.contains("To:"));
    // Above: the existing file; below: the one that replaces it.
    QVERIFY(seen.texts.indexOf("Size : 5,678 bytes") < seen.texts.indexOf("Size : 1,234 bytes"));
    QVERIFY(seen.texts.contains("Modified : " +
                                formatDate(QDateTime::fromSecsSinceEpoch(1'000'000'000), false)));
    // The replace question orders its buttons differently from the delete question's.
    QCOMPARE(seen.buttons, (QStringList{"&Yes", "&No", "&All", "&Cancel"}));
    QCOMPARE(seen.position, centredOn(main.widget, seen.size));
    QCOMPARE(contentOf(env.host("\\T\\f.txt")), QByteArray(1234, 'n'));
}

void TestFileOpDialogs::mergeQuestionNamesTheRoot() {
    MainWindow main;
    TestEnvironment env;
    env.makeFile("\\S\\F\\new.txt", "new");
    env.makeFile("\\F\\old.txt", "old");
    std::vector<FileOpEntry> entries{entryOf("\\S\\F", Folder)};
    FileOpJob job;
    DialogScript script({{"Replace existing Folder?", "No"}});
    // The final true asks for a move, which the refused test's "Illegal move operation." also
    // shows; the root "" is named "My Handheld PC".
    QCOMPARE(StartCopyMove(&main.widget, job, "", entries, true), 1);
    QVERIFY(script.finished());
    QCOMPARE(script.seen()[0].texts,
             (QStringList{"In 'My Handheld PC', a folder called 'F' already exists.",
                          "Replace all Files with the same name in this folder?"}));
    QCOMPARE(script.seen()[0].buttons, (QStringList{"&Yes", "&No"}));
    // Answering No leaves both folders as they were: new.txt is not moved.
    QVERIFY(!QFile::exists(env.host("\\F\\new.txt")));
    QVERIFY(QFile::exists(env.host("\\S\\F\\new.txt")));
}

void TestFileOpDialogs::refusedRequestShowsItsMessage() {
    MainWindow main;
    TestEnvironment env;
    env.makeFile("\\S\\f.txt");
    std::vector<FileOpEntry> entries{entryOf("\\S\\f.txt")};
    FileOpJob job;
    DialogScript script({{"", "OK"}});
    // Moving f.txt into its own folder is refused with one message and returns 2.
    QCOMPARE(StartCopyMove(&main.widget, job, "\\S", entries, true), 2);
    QVERIFY(script.finished());
    QCOMPARE(script.seen()[0].texts.last(), QStringLiteral("Illegal move operation."));
}

void TestFileOpDialogs::failureIsReportedAndTheRunEnds() {
    MainWindow main;
    TestEnvironment env;
    env.makeFile("\\S\\here.txt", "here");
    env.makeFolder("\\T");
    std::vector<FileOpEntry> entries{entryOf("\\S\\gone.txt"), entryOf("\\S\\here.txt")};
    FileOpJob job;
    DialogScript script({{"", "OK"}});
    QCOMPARE(StartCopyMove(&main.widget, job, "\\T", entries, false), 1);
    QVERIFY(script.finished());
    // The missing first entry is reported and the run ends, so here.txt is never copied even
    // though it exists.
    QCOMPARE(script.seen()[0].texts.last(), QStringLiteral("'gone.txt' cannot be copied."));
    QVERIFY(!QFile::exists(env.host("\\T\\here.txt")));
}

void TestFileOpDialogs::cancelDuringALongCopy() {
    MainWindow main;
    TestEnvironment env;
    // Large enough that the copy is still going when the script presses Cancel on the progress
    // dialog.
    const QByteArray content = pattern(160 * 1024 * 1024, 5);
    env.makeFile("\\S\\big.bin", content);
    env.makeFile("\\S\\next.txt", "next");
    env.makeFolder("\\T");
    std::vector<FileOpEntry> entries{entryOf("\\S\\big.bin"), entryOf("\\S\\next.txt")};
    FileOpJob job;
    DialogScript script({{"Copy Files", "Cancel", "big.bin"}});
    QCOMPARE(StartCopyMove(&main.widget, job, "\\T", entries, false), 1);
    QVERIFY(script.finished());
    QCOMPARE(script.seen()[0].position, centredOn(main.widget, script.seen()[0].size));
    // Never a part of the file: the whole copy, if it was done before Cancel, or
    // none.
    const QByteArray copied = contentOf(env.host("\\T\\big.bin"));
    // "<missing>" is what the test expects from contentOf for an absent file.
    QVERIFY(copied == "<missing>" || copied == content);
    QVERIFY(!QFile::exists(env.host("\\T\\next.txt")));
    // No temporary files are left in the target after the cancel.
    QCOMPARE(tempFilesIn(env.host("\\T")), QStringList{});
    QCOMPARE(contentOf(env.host("\\S\\big.bin")), content);
}

void TestFileOpDialogs::quittingMidRunCancelsIt() {
    MainWindow main;
    TestEnvironment env;
    const QByteArray content = pattern(64 * 1024 * 1024, 6);
    env.makeFile("\\S\\big.bin", content);
    env.makeFile("\\S\\next.txt", "next");
    env.makeFolder("\\T");
    std::vector<FileOpEntry> entries{entryOf("\\S\\big.bin"), entryOf("\\S\\next.txt")};
    FileOpJob job;
    // The application is told to quit while the progress dialog runs.
    std::function<void()> quitOnceShown = [&quitOnceShown] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog && dialog->windowTitle() == "Copy Files")
            QCoreApplication::exit(0);
        else
            QTimer::singleShot(5, quitOnceShown);
    };
    QTimer::singleShot(5, quitOnceShown);
    QCOMPARE(StartCopyMove(&main.widget, job, "\\T", entries, false), 1);
    // The quit ends the run like Cancel: next.txt is not copied and big.bin is either whole or
    // absent.
    QVERIFY(!QFile::exists(env.host("\\T\\next.txt")));
    const QByteArray copied = contentOf(env.host("\\T\\big.bin"));
    QVERIFY(copied == "<missing>" || copied == content);
    QCOMPARE(tempFilesIn(env.host("\\T")), QStringList{});
}

QTEST_MAIN(TestFileOpDialogs)
#include "test_fileopdialogs.moc"
