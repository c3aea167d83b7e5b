// The progress and question dialogs for real, through StartCopyMove.

#include "dialogscript.h"
#include "diskfixture.h"
#include "enginerun.h"
#include "fileops/startcopymove.h"
#include "platform/devicefs.h"
#include "testsupport/testenvironment.h"
#include "view/formats.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <utime.h>

namespace {

// A plain main window for the dialogs to centre on.
struct MainWindow {
    QWidget widget;
    MainWindow() {
        widget.resize(800, 600);
        widget.move(40, 30);
        widget.show();
    }
};

// The dialog's place as it is centred on the main window.
QPoint centredOn(const QWidget& main, const QSize& dialog) {
    const QRect frame = main.frameGeometry();
    return frame.topLeft() + QPoint((frame.width() - dialog.width()) / 2,
                                    std::max(0, (frame.height() - dialog.height()) / 2));
}

} // namespace

class TestFileOpDialogs : public QObject {
    Q_OBJECT

private slots:
    void replaceQuestionShowsBothFiles();
    void mergeQuestionNamesTheRoot();
    void refusedRequestShowsItsMessage();
    void failureIsReportedAndTheRunEnds();
    void cancelDuringALongCopy();
};

void TestFileOpDialogs::replaceQuestionShowsBothFiles() {
    MainWindow main;
    TestEnvironment env;
    env.makeFile("\\S\\f.txt", QByteArray(1234, 'n'));
    env.makeFile("\\T\\f.txt", QByteArray(5678, 'o'));
    QVERIFY(DeviceFs::setAttributes("\\T\\f.txt", FILE_ATTRIBUTE_READONLY));
    const struct utimbuf times { 1'000'000'000, 1'000'000'000 };
    utime(QFile::encodeName(env.host("\\T\\f.txt")).constData(), &times);

    std::vector<FileOpEntry> entries{entryOf("\\S\\f.txt")};
    FileOpJob job;
    DialogScript script({{"Replace existing File?", "Yes"}});
    QCOMPARE(StartCopyMove(&main.widget, job, "\\T", entries, false), 1);
    QVERIFY(script.finished());
    const DialogScript::Seen& seen = script.seen()[0];
    QCOMPARE(seen.texts.first(), QStringLiteral("this READ-ONLY file 'f.txt' already exists."));
    QVERIFY(seen.texts.contains("From:") && seen.texts.contains("To:"));
    // Above: the existing file; below: the one that replaces it.
    QVERIFY(seen.texts.indexOf("Size : 5,678 bytes") < seen.texts.indexOf("Size : 1,234 bytes"));
    QVERIFY(seen.texts.contains("Modified : " +
                                formatDate(QDateTime::fromSecsSinceEpoch(1'000'000'000), false)));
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
    QCOMPARE(StartCopyMove(&main.widget, job, "", entries, true), 1);
    QVERIFY(script.finished());
    QCOMPARE(script.seen()[0].texts,
             (QStringList{"In 'My Handheld PC', a folder called 'F' already exists.",
                          "Replace all Files with the same name in this folder?"}));
    QCOMPARE(script.seen()[0].buttons, (QStringList{"&Yes", "&No"}));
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
    QCOMPARE(script.seen()[0].texts.last(), QStringLiteral("'gone.txt' cannot be copied."));
    QVERIFY(!QFile::exists(env.host("\\T\\here.txt")));
}

void TestFileOpDialogs::cancelDuringALongCopy() {
    MainWindow main;
    TestEnvironment env;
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
    // Never a part of the file: the whole copy, if it was done before Cancel, or none.
    const QByteArray copied = contentOf(env.host("\\T\\big.bin"));
    QVERIFY(copied == "<missing>" || copied == content);
    QVERIFY(!QFile::exists(env.host("\\T\\next.txt")));
    QCOMPARE(tempFilesIn(env.host("\\T")), QStringList{});
    QCOMPARE(contentOf(env.host("\\S\\big.bin")), content);
}

QTEST_MAIN(TestFileOpDialogs)
#include "test_fileopdialogs.moc"
