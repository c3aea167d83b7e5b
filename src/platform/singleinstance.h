#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;

// One message between instances, shaped like a window message: an id, the
// tag it carries (the copy-data tag for a hand-over) and its bytes.
struct InstanceMessage {
    enum Id : std::uint32_t {
        BringToFront = 0x0000,
        CopyData = 0x004A,
        RefreshRequest = 0x0401,
    };
    std::uint32_t id = BringToFront;
    std::uint32_t tag = 0;
    QByteArray data;
};

// The lock file stands for the named mutex and the local server for the
// running window. Both live in $XDG_RUNTIME_DIR (else the temporary folder),
// so each user session has its own instance.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock and starts listening; false when another instance holds it.
    bool claim();
    // Answers each received message with the handler's result.
    void setHandler(std::function<std::uint32_t(const InstanceMessage&)> handler);

    // Sends the messages to the running instance one by one, each waiting for
    // its answer for as long as the instance holds its lock; every
    // `pollInterval` without progress it checks that it still does. False
    // when the instance is gone before all were answered.
    static bool
    sendToRunning(const QString& name, const QList<InstanceMessage>& messages,
                  std::chrono::milliseconds pollInterval = std::chrono::milliseconds(500));

    static QString runtimeFolder();

    // The wire form of one message, and its reading back.
    static QByteArray encode(const InstanceMessage& message);
    // Takes one complete message off the front of `buffer`, if there is one.
    static std::optional<InstanceMessage> decode(QByteArray& buffer);

private:
    // One client: its socket, gone once the client has left, and the bytes of
    // a message not yet complete.
    struct Connection {
        QPointer<QLocalSocket> socket;
        QByteArray pending;
        bool serving = false;
    };

    void acceptConnections();
    void serve(const std::shared_ptr<Connection>& connection);

    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
    std::function<std::uint32_t(const InstanceMessage&)> m_handler;
};
