#include "platform/singleinstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QtEndian>

#include <unistd.h>

namespace {

constexpr int headerBytes = 12;
// A hand-over carries one path; anything larger is not ours.
constexpr std::uint32_t maxDataBytes = 64 * 1024;

QString socketPath(const QString& name) {
    return SingleInstance::runtimeFolder() + u'/' + name;
}

QByteArray encodeResult(std::uint32_t result) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(result, bytes.data());
    return bytes;
}

} // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent), m_name(name) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::runtimeFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime;
    // The shared temporary folder needs the user in the name.
    return QDir::tempPath() + QStringLiteral("/tolvane-") + QString::number(getuid());
}

bool SingleInstance::claim() {
    QDir().mkpath(runtimeFolder());
    m_lock = std::make_unique<QLockFile>(socketPath(m_name) + QStringLiteral(".lock"));
    // Only a lock whose process has died is stale; age never makes it so.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0))
        return false;
    m_server = new QLocalServer(this);
    // Only this user's programs may talk to the window.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(socketPath(m_name)); // left by a crashed run; we hold the lock
    m_server->listen(socketPath(m_name));
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    return true;
}

void SingleInstance::setHandler(std::function<std::uint32_t(const InstanceMessage&)> handler) {
    m_handler = std::move(handler);
}

void SingleInstance::acceptConnections() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // Bytes of a message not yet complete, kept per connection.
        auto pending = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this,
                [this, socket, pending] { readFrom(socket, *pending); });
        readFrom(socket, *pending);
    }
}

void SingleInstance::readFrom(QLocalSocket* socket, QByteArray& buffer) {
    buffer += socket->readAll();
    while (const auto message = decode(buffer)) {
        const std::uint32_t result = m_handler ? m_handler(*message) : 0;
        socket->write(encodeResult(result));
        socket->flush();
    }
    // A frame that claims more than any hand-over needs ends the conversation.
    if (buffer.size() >= headerBytes &&
        qFromLittleEndian<std::uint32_t>(buffer.constData() + 8) > maxDataBytes) {
        socket->abort();
    }
}

QByteArray SingleInstance::encode(const InstanceMessage& message) {
    QByteArray bytes(headerBytes, '\0');
    qToLittleEndian(message.id, bytes.data());
    qToLittleEndian(message.tag, bytes.data() + 4);
    qToLittleEndian(std::uint32_t(message.data.size()), bytes.data() + 8);
    return bytes + message.data;
}

std::optional<InstanceMessage> SingleInstance::decode(QByteArray& buffer) {
    if (buffer.size() < headerBytes)
        return std::nullopt;
    const auto size = qFromLittleEndian<std::uint32_t>(buffer.constData() + 8);
    if (size > maxDataBytes || buffer.size() < headerBytes + qsizetype(size))
        return std::nullopt;
    InstanceMessage message;
    message.id = qFromLittleEndian<std::uint32_t>(buffer.constData());
    message.tag = qFromLittleEndian<std::uint32_t>(buffer.constData() + 4);
    message.data = buffer.mid(headerBytes, size);
    buffer.remove(0, headerBytes + size);
    return message;
}

bool SingleInstance::sendToRunning(const QString& name, const QList<InstanceMessage>& messages) {
    QLocalSocket socket;
    // The running instance listens right after it takes the lock; a start at
    // the same instant may find the lock before the listener.
    const QDeadlineTimer startWindow(3000);
    for (;;) {
        socket.connectToServer(socketPath(name));
        if (socket.waitForConnected(500))
            break;
        if (startWindow.hasExpired())
            return false;
        QThread::msleep(50);
    }
    for (const InstanceMessage& message : messages) {
        socket.write(encode(message));
        if (!socket.waitForBytesWritten(5000))
            return false;
        // The sender waits until the window has dealt with the message.
        while (socket.bytesAvailable() < 4) {
            if (!socket.waitForReadyRead(30000))
                return false;
        }
        socket.read(4);
    }
    socket.disconnectFromServer();
    return true;
}
