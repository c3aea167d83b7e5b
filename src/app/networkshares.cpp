#include "app/networkshares.h"

#include <QRegularExpression>
#include <QStandardPaths>

namespace NetworkShares {

QString mountTool() {
    return QStandardPaths::findExecutable(QStringLiteral("gio"));
}

QStringList parseMountList(const QByteArray& output) {
    static const QRegularExpression mountLine(
        QStringLiteral("^\\s*Mount\\(\\d+\\):.* -> (\\S+)\\s*$"));
    QStringList locations;
    for (const QByteArray& line : output.split('\n')) {
        const QRegularExpressionMatch match = mountLine.match(QString::fromUtf8(line));
        if (!match.hasMatch())
            continue;
        const QString location = match.captured(1);
        if (!location.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) &&
            !locations.contains(location))
            locations.append(location);
    }
    return locations;
}

Prompt promptIn(const QString& pendingOutput) {
    // A question is the last line, not yet ended: "User [me]: ", "Password: ".
    const QString question = pendingOutput.section(QLatin1Char('\n'), -1).trimmed();
    if (!question.endsWith(QLatin1Char(':')))
        return Prompt::None;
    if (question.startsWith(QLatin1String("User"), Qt::CaseInsensitive))
        return Prompt::User;
    if (question.startsWith(QLatin1String("Domain"), Qt::CaseInsensitive))
        return Prompt::Domain;
    if (question.startsWith(QLatin1String("Password"), Qt::CaseInsensitive))
        return Prompt::Password;
    return Prompt::None;
}

} // namespace NetworkShares

ShareMount::ShareMount(QString tool, QObject* parent) : QObject(parent), m_tool(std::move(tool)) {
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    connect(&m_process, &QProcess::readyRead, this, &ShareMount::readOutput);
    connect(&m_process, &QProcess::finished, this,
            [this](int exitCode, QProcess::ExitStatus status) {
                emit finished(status == QProcess::NormalExit ? exitCode : 1);
            });
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            emit finished(1);
    });
}

void ShareMount::mount(const QString& location, const Credentials& credentials) {
    m_credentials = credentials;
    start({QStringLiteral("mount")}, location);
}

void ShareMount::unmount(const QString& location) {
    start({QStringLiteral("mount"), QStringLiteral("-u")}, location);
}

void ShareMount::abort() {
    m_process.disconnect(this);
    m_process.kill();
    m_process.waitForFinished(1000);
}

void ShareMount::start(const QStringList& command, const QString& location) {
    // A location is never read as an option of the tool (which keeps a "--"
    // as a location of its own), and no share's location starts with "-".
    if (location.startsWith(QLatin1Char('-'))) {
        emit finished(1);
        return;
    }
    // The tool speaks English, so that its questions can be recognised.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    m_process.setProcessEnvironment(environment);
    m_process.start(m_tool, command + QStringList{location});
}

void ShareMount::readOutput() {
    m_pending += QString::fromUtf8(m_process.readAll());
    const NetworkShares::Prompt prompt = NetworkShares::promptIn(m_pending);
    if (prompt == NetworkShares::Prompt::None)
        return;
    m_pending.clear();
    answer(prompt);
}

void ShareMount::answer(NetworkShares::Prompt prompt) {
    using NetworkShares::Prompt;
    // A question asked again means the answer was refused: the tool gets the
    // end of its input and gives up, instead of asking for ever.
    if (m_answered.contains(prompt)) {
        m_process.closeWriteChannel();
        return;
    }
    m_answered.append(prompt);
    const QString& text = prompt == Prompt::User     ? m_credentials.user
                          : prompt == Prompt::Domain ? m_credentials.domain
                                                     : m_credentials.password;
    m_process.write(text.toUtf8() + '\n');
}
