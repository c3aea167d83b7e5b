#include "app/appframe.h"
#include "app/handover.h"
#include "platform/registry.h"
#include "platform/singleinstance.h"
#include "testsupport/testenvironment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <thread>

class TestSingleInstance : public QObject {
    Q_OBJECT

private slots:
    void secondClaimFails();
    void messagesSurviveTheWire();
    void senderWaitsForEachAnswer();
    void runningWindowTakesOnlyFolders();
    void twoProgramsStartedTogetherLeaveOneWindow();
};

void TestSingleInstance::secondClaimFails() {
    TestEnvironment env;
    SingleInstance first(HandOver::instanceName);
    QVERIFY(first.claim());
    SingleInstance second(HandOver::instanceName);
    QVERIFY(!second.claim());
}

void TestSingleInstance::messagesSurviveTheWire() {
    const InstanceMessage message = HandOver::folderMessage("\\My Documents");
    QByteArray wire = SingleInstance::encode(message) + SingleInstance::encode({});
    // (length + 1) * 2 bytes of UTF-16 with the terminator.
    QCOMPARE(message.data.size(), 28);
    QCOMPARE(message.tag, 563u);
    QByteArray partial = wire.left(20);
    QVERIFY(!SingleInstance::decode(partial));
    const auto first = SingleInstance::decode(wire);
    QVERIFY(first);
    QCOMPARE(HandOver::folderOf(*first), QString("\\My Documents"));
    const auto second = SingleInstance::decode(wire);
    QVERIFY(second);
    QCOMPARE(second->id, uint(InstanceMessage::BringToFront));
    QVERIFY(!HandOver::folderOf(*second));
    QVERIFY(wire.isEmpty());
    const InstanceMessage otherTag{InstanceMessage::CopyData, 564, message.data};
    QVERIFY(!HandOver::folderOf(otherTag));
}

void TestSingleInstance::senderWaitsForEachAnswer() {
    TestEnvironment env;
    SingleInstance running(HandOver::instanceName);
    QVERIFY(running.claim());
    QList<InstanceMessage> received;
    running.setHandler([&](const InstanceMessage& message) {
        received.append(message);
        return 0u;
    });
    std::atomic<int> result{-1};
    std::thread sender([&] {
        result = SingleInstance::sendToRunning(HandOver::instanceName,
                                               {InstanceMessage{}, HandOver::folderMessage("\\A")});
    });
    // The sender only returns once both messages were handled here.
    QTRY_COMPARE(result.load(), 1);
    sender.join();
    QCOMPARE(received.size(), 2);
    QCOMPARE(received[0].id, uint(InstanceMessage::BringToFront));
    QCOMPARE(HandOver::folderOf(received[1]), QString("\\A"));
}

void TestSingleInstance::runningWindowTakesOnlyFolders() {
    TestEnvironment env;
    env.makeFolder("\\Sub\\Deeper");
    env.makeFile("\\file.txt");
    Registry registry(env.registryFile());
    AppFrame frame(registry, AppSettings(), std::nullopt);
    frame.createPanes();
    QCOMPARE(frame.folderView().currentPath(), QString(""));

    frame.handleInstanceMessage(HandOver::folderMessage("\\file.txt"));
    frame.handleInstanceMessage(HandOver::folderMessage("\\missing"));
    frame.handleInstanceMessage(
        InstanceMessage{InstanceMessage::CopyData, 1, QByteArray("\\\0S\0u\0b\0\0\0", 10)});
    QCOMPARE(frame.folderView().currentPath(), QString(""));
    QCOMPARE(frame.handleInstanceMessage(HandOver::folderMessage("\\Sub\\Deeper")), 0u);
    QCOMPARE(frame.folderView().currentPath(), QString("\\Sub\\Deeper"));
    frame.close();
}

void TestSingleInstance::twoProgramsStartedTogetherLeaveOneWindow() {
    TestEnvironment env;
    env.makeFolder("\\Sub");
    QProcess first;
    QProcess second;
    for (QProcess* program : {&first, &second}) {
        program->setProgram(TOLVANE_BINARY);
        program->setArguments({"\\Sub"});
        program->setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    }
    first.start();
    second.start();
    QVERIFY(first.waitForStarted());
    QVERIFY(second.waitForStarted());
    // One of them hands over and ends; the other keeps its window.
    QElapsedTimer clock;
    clock.start();
    while (first.state() != QProcess::NotRunning && second.state() != QProcess::NotRunning &&
           clock.elapsed() < 20000)
        QTest::qWait(50);
    QProcess& ended = first.state() == QProcess::NotRunning ? first : second;
    QProcess& running = &ended == &first ? second : first;
    QCOMPARE(ended.exitStatus(), QProcess::NormalExit);
    QCOMPARE(ended.exitCode(), 0);
    QTest::qWait(300);
    QCOMPARE(running.state(), QProcess::Running);
    running.kill();
    running.waitForFinished();
}

QTEST_MAIN(TestSingleInstance)
#include "test_singleinstance.moc"
