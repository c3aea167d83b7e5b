#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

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
    // its answer. False when no running instance answers.
    static bool sendToRunning(const QString& name, const QList<InstanceMessage>& messages);

    static QString runtimeFolder();

    // The wire form of one message, and its reading back.
    static QByteArray encode(const InstanceMessage& message);
    // Takes one complete message off the front of `buffer`, if there is one.
    static std::optional<InstanceMessage> decode(QByteArray& buffer);

private:
    void acceptConnections();
    void readFrom(QLocalSocket* socket, QByteArray& buffer);

    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
    std::function<std::uint32_t(const InstanceMessage&)> m_handler;
};
