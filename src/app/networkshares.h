#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

// Network shares mounted and unmounted through the desktop's own tool
// (GIO's "gio mount"), run with an argument list and never through a shell.
namespace NetworkShares {

// The tool's path, or an empty string when the desktop has none.
QString mountTool();

// The locations of the network shares in the tool's mount list: every
// "Mount(n): name -> location" line whose location is not a local file.
QStringList parseMountList(const QByteArray& output);

// What the tool asks for while it mounts.
enum class Prompt { None, User, Domain, Password };
// The question the tool's output ends with, if any.
Prompt promptIn(const QString& pendingOutput);

} // namespace NetworkShares

// One run of the mount tool: mounting a location (answering the questions
// it asks with the user's name, domain and password, each once, through its
// input) or unmounting one. Reports its end once, with the tool's exit code
// (1 when it could not be started or crashed), possibly before the call
// that started it returns.
class ShareMount : public QObject {
    Q_OBJECT
public:
    struct Credentials {
        QString user;
        QString domain;
        QString password;
    };

    ShareMount(QString tool, QObject* parent = nullptr);
    void mount(const QString& location, const Credentials& credentials);
    void unmount(const QString& location);
    // Ends the run; no result follows.
    void abort();

signals:
    void finished(int exitCode);

private:
    void start(const QStringList& command, const QString& location);
    void readOutput();
    void answer(NetworkShares::Prompt prompt);

    QString m_tool;
    QProcess m_process;
    Credentials m_credentials;
    QString m_pending;
    QList<NetworkShares::Prompt> m_answered;
};
