#include "platform/singleinstance.h"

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

// Between attempts to reach a window that does not listen (yet).
constexpr unsigned long reconnectPauseMs = 50;

QString socketPath(const QString& name) {
    return SingleInstance::runtimeFolder() + u'/' + name;
}

QString lockPath(const QString& name) {
    return socketPath(name) + QStringLiteral(".lock");
}

// The running instance lives as long as it holds the lock: the probe takes
// it only when its process has died (age never makes it stale).
bool holderAlive(const QString& name) {
    QLockFile probe(lockPath(name));
    probe.setStaleLockTime(0);
    if (probe.tryLock(0)) {
        probe.unlock();
        return false;
    }
    return probe.error() == QLockFile::LockFailedError;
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
    m_lock = std::make_unique<QLockFile>(lockPath(m_name));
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
        auto connection = std::make_shared<Connection>();
        connection->socket = socket;
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, connection] { serve(connection); });
        serve(connection);
    }
}

void SingleInstance::serve(const std::shared_ptr<Connection>& connection) {
    // A handler may run an event loop (a message box does): the data arriving
    // meanwhile is read by the loop below once it returns, and the client may
    // have left, its socket deleted, by then.
    if (connection->serving)
        return;
    connection->serving = true;
    while (connection->socket) {
        connection->pending += connection->socket->readAll();
        const auto message = decode(connection->pending);
        if (!message)
            break;
        const auto handler = m_handler; // the handler may replace itself
        const std::uint32_t result = handler ? handler(*message) : 0;
        if (!connection->socket)
            break;
        connection->socket->write(encodeResult(result));
        connection->socket->flush();
    }
    connection->serving = false;
    // A frame that claims more than any hand-over needs ends the conversation.
    const QByteArray& pending = connection->pending;
    if (connection->socket && pending.size() >= headerBytes &&
        qFromLittleEndian<std::uint32_t>(pending.constData() + 8) > maxDataBytes) {
        connection->socket->abort();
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

bool SingleInstance::sendToRunning(const QString& name, const QList<InstanceMessage>& messages,
                                   std::chrono::milliseconds pollInterval) {
    const int poll = int(pollInterval.count());
    QLocalSocket socket;
    qsizetype answered = 0;
    bool sent = false; // messages[answered] went over the present connection
    while (answered < messages.size()) {
        if (messages[answered].data.size() > qsizetype(maxDataBytes)) {
            // The window would refuse it and end the conversation each time.
            ++answered;
            continue;
        }
        bool progressed = false;
        switch (socket.state()) {
        case QLocalSocket::UnconnectedState:
            // A message sent over a connection that was lost goes again.
            sent = false;
            socket.connectToServer(socketPath(name));
            progressed = socket.waitForConnected(poll);
            break;
        case QLocalSocket::ConnectingState:
            // The window has not accepted yet; naming the server again would
            // be refused while connecting, so the same attempt goes on.
            progressed = socket.waitForConnected(poll);
            break;
        case QLocalSocket::ConnectedState:
            if (!sent) {
                socket.write(encode(messages[answered]));
                socket.flush();
                sent = true;
            }
            // The sender waits until the window has dealt with the message.
            progressed = socket.bytesAvailable() >= 4 || socket.waitForReadyRead(poll);
            if (socket.bytesAvailable() >= 4) {
                socket.read(4);
                ++answered;
                sent = false;
            }
            break;
        case QLocalSocket::ClosingState:
            socket.abort();
            progressed = true;
            break;
        }
        if (progressed)
            continue;
        // However long the window is busy, it is waited for while it lives.
        if (!holderAlive(name))
            return false;
        // Not listening yet (it has just taken the lock), or the connection was lost.
        if (socket.state() == QLocalSocket::UnconnectedState)
            QThread::msleep(reconnectPauseMs);
    }
    socket.disconnectFromServer();
    return true;
}
