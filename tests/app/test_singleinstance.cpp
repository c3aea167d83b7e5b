/*
 * Tests the hand-over between a second start of the program and the window already running.
 * SingleInstance claims a name, runs a handler for each incoming InstanceMessage and lets another
 * thread send messages with sendToRunning. That call returns 1 once every message was answered and
 * 0 when the window goes away. HandOver builds and reads the folder message, and AppFrame acts on
 * it by listing that folder. Senders run on their own threads, because the running side only
 * answers while this thread's event loop turns, which QTRY_COMPARE, QTRY_VERIFY and qWait keep
 * doing.
 */
#include "app/appframe.h"
#include "app/handover.h"
#include "platform/registry.h"
#include "platform/singleinstance.h"
#include "testsupport/testenvironment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// Runs a nested event loop, as a message box would, until `done` holds and
// the loop has had a moment to deliver what followed.
void runModalLoopUntil(const std::atomic<bool>& done) {
    // Stands in for the local event loop of a modal dialog opened inside a message handler.
    QEventLoop modal;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &modal, [&] {
        if (done) {
            poll.stop();
            // The extra 300 ms let events queued after `done`, such as the client's disconnect,
            // reach this nested loop.
            QTimer::singleShot(300, &modal, &QEventLoop::quit);
        }
    });
    poll.start(10);
    modal.exec();
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

private slots:
    void secondClaimFails();
    void messagesSurviveTheWire();
    void senderWaitsForEachAnswer();
    void clientLeavingDuringModalHandlerIsHarmless();
    void senderWaitsForABusyWindow();
    void senderGivesUpWhenTheWindowIsGone();
    void runningWindowTakesOnlyFolders();
    void handedPathShownInDeviceForm_data();
    void handedPathShownInDeviceForm();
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
    // Two messages back to back, as they would arrive on one socket; encode({}) gives the default
    // message.
    QByteArray wire = SingleInstance::encode(message) + SingleInstance::encode({});
    // (length + 1) * 2 bytes of UTF-16 with the terminator.
    QCOMPARE(message.data.size(), 28);
    QCOMPARE(message.tag, 563u);
    QByteArray partial = wire.left(20);
    // 20 bytes hold less than one whole message, so decode returns nothing.
    QVERIFY(!SingleInstance::decode(partial));
    // Each decode takes one message off the front of the buffer, so the buffer shrinks to the next
    // one.
    const auto first = SingleInstance::decode(wire);
    QVERIFY(first);
    QCOMPARE(HandOver::folderOf(*first), QString("\\My Documents"));
    const auto second = SingleInstance::decode(wire);
    QVERIFY(second);
    QCOMPARE(second->id, uint(InstanceMessage::BringToFront));
    QVERIFY(!HandOver::folderOf(*second));
    // Both decodes together used up every byte.
    QVERIFY(wire.isEmpty());
    // Same data with a different tag: folderOf only accepts the tag folderMessage uses.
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
        // The answer sent back to the sender for each message.
        return 0u;
    });
    std::atomic<int> result{-1};
    // sendToRunning blocks until answered; on this thread it would wait on the very event loop
    // that has to answer it.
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

void TestSingleInstance::clientLeavingDuringModalHandlerIsHarmless() {
    TestEnvironment env;
    SingleInstance running(HandOver::instanceName);
    QVERIFY(running.claim());
    std::atomic<bool> handlerEntered{false};
    std::atomic<bool> clientGone{false};
    int handled = 0;
    running.setHandler([&](const InstanceMessage&) {
        ++handled;
        if (handled == 1) {
            handlerEntered = true;
            // The first handler call spins a nested loop until the client has gone, so the
            // disconnect arrives while a handler is still running.
            runModalLoopUntil(clientGone);
        }
        return 0u;
    });
    std::thread client([&] {
        QLocalSocket socket;
        // Connects straight to the socket file that the running instance listens on.
        socket.connectToServer(SingleInstance::runtimeFolder() + "/" + HandOver::instanceName);
        if (!socket.waitForConnected(5000))
            return;
        // Two messages in one go: the second is still unread when the first's handler returns.
        socket.write(SingleInstance::encode(HandOver::folderMessage("\\A")) +
                     SingleInstance::encode({}));
        socket.waitForBytesWritten(5000);
        // Waits until the first message is in its handler before dropping the connection.
        while (!handlerEntered)
            QThread::msleep(5);
        socket.abort();
        clientGone = true;
    });
    QTRY_VERIFY(clientGone.load());
    client.join();
    QTRY_VERIFY(handled >= 1);
    // Leaves time for whatever the closed connection still sets off before the next start tries to
    // connect.
    QTest::qWait(500);
    // The window still answers the next start.
    std::atomic<int> result{-1};
    std::thread sender([&] {
        result = SingleInstance::sendToRunning(HandOver::instanceName, {InstanceMessage{}});
    });
    QTRY_COMPARE(result.load(), 1);
    sender.join();
}

void TestSingleInstance::senderWaitsForABusyWindow() {
    TestEnvironment env;
    SingleInstance running(HandOver::instanceName);
    QVERIFY(running.claim());
    QList<InstanceMessage> received;
    running.setHandler([&](const InstanceMessage& message) {
        // Busy again while handling the first message.
        if (received.isEmpty())
            QThread::msleep(1500);
        received.append(message);
        return 0u;
    });
    // With checks every 50 ms, the 1500 ms of silence below span about 30 unanswered checks.
    const auto pollInterval = std::chrono::milliseconds(50);
    std::atomic<int> result{-1};
    std::thread sender([&] {
        result = SingleInstance::sendToRunning(HandOver::instanceName,
                                               {InstanceMessage{}, HandOver::folderMessage("\\A")},
                                               pollInterval);
    });
    // The window answers nothing for many times the interval the sender checks in.
    QThread::msleep(1500);
    // The sender must still be waiting, not have given up, after all those unanswered checks.
    QCOMPARE(result.load(), -1);
    QTRY_COMPARE(result.load(), 1);
    sender.join();
    QCOMPARE(received.size(), 2);
    QCOMPARE(HandOver::folderOf(received[1]), QString("\\A"));
}

void TestSingleInstance::senderGivesUpWhenTheWindowIsGone() {
    TestEnvironment env;
    auto running = std::make_unique<SingleInstance>(HandOver::instanceName);
    QVERIFY(running->claim());
    std::atomic<int> result{-1};
    std::thread sender([&] {
        result =
            SingleInstance::sendToRunning(HandOver::instanceName, {HandOver::folderMessage("\\A")},
                                          std::chrono::milliseconds(50));
    });
    QThread::msleep(300);
    // Destroying the instance closes its end while the sender is still waiting.
    running.reset();
    // A window that is gone makes the sender return 0 instead of waiting forever.
    QTRY_COMPARE(result.load(), 0);
    sender.join();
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
    // Same kind of message but with tag 1, which folderOf does not accept.
    frame.handleInstanceMessage(
        InstanceMessage{InstanceMessage::CopyData, 1, QByteArray("\\\0S\0u\0b\0\0\0", 10)});
    // A file, a missing folder and a wrongly tagged message all leave the view on the root.
    QCOMPARE(frame.folderView().currentPath(), QString(""));
    // A folder that exists is listed, and the handler answers 0.
    QCOMPARE(frame.handleInstanceMessage(HandOver::folderMessage("\\Sub\\Deeper")), 0u);
    QCOMPARE(frame.folderView().currentPath(), QString("\\Sub\\Deeper"));
    frame.close();
}

void TestSingleInstance::handedPathShownInDeviceForm_data() {
    QTest::addColumn<QString>("handed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("dot components") << "\\.\\A\\."
                                    << "\\A";
    QTest::newRow("forward slashes") << "/A/"
                                     << "\\A";
    QTest::newRow("runs of separators") << "\\\\\\A\\\\"
                                        << "\\A";
    QTest::newRow("no leading separator") << "A"
                                          << "\\A";
    QTest::newRow("root") << "\\"
                          << "";
    QTest::newRow("root as a dot") << "\\."
                                   << "";
    // ".." is not resolved, so the handed path names no folder and the view stays on \A\B.
    QTest::newRow("parent component names nothing") << "\\A\\..\\A"
                                                    << "\\A\\B";
}

void TestSingleInstance::handedPathShownInDeviceForm() {
    QFETCH(QString, handed);
    QFETCH(QString, shown);
    TestEnvironment env;
    env.makeFolder("\\A\\B");
    Registry registry(env.registryFile());
    // Starts on \A\B so a rejected path shows as the view staying put.
    AppFrame frame(registry, AppSettings(), QString("\\A\\B"));
    frame.createPanes();
    QCOMPARE(frame.folderView().currentPath(), QString("\\A\\B"));
    frame.handleInstanceMessage(HandOver::folderMessage(handed));
    QCOMPARE(frame.folderView().currentPath(), shown);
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
    // Waits up to 20 s until one of the two processes has ended.
    while (first.state() != QProcess::NotRunning && second.state() != QProcess::NotRunning &&
           clock.elapsed() < 20000)
        QTest::qWait(50);
    QProcess& ended = first.state() == QProcess::NotRunning ? first : second;
    QProcess& running = &ended == &first ? second : first;
    QCOMPARE(ended.exitStatus(), QProcess::NormalExit);
    QCOMPARE(ended.exitCode(), 0);
    // Its attempts to reach the window never name the server of a busy socket again.
    QVERIFY(!ended.readAllStandardError().contains("setServerName"));
    QTest::qWait(300);
    // The other process must still be running a moment after the hand-over.
    QCOMPARE(running.state(), QProcess::Running);
    running.kill();
    running.waitForFinished();
}

QTEST_MAIN(TestSingleInstance)
#include "test_singleinstance.moc"
