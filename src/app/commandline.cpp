#include "app/commandline.h"

std::optional<QString> parseCommandLine(const QString& commandLine) {
    static const QString folderSwitch = QStringLiteral("/FOLDER:");
    if (commandLine.startsWith(folderSwitch, Qt::CaseSensitive))
        return commandLine.mid(folderSwitch.size());
    if (commandLine.isEmpty())
        return std::nullopt;
    if (commandLine.front() == QLatin1Char('"')) {
        const QString rest = commandLine.mid(1);
        const qsizetype close = rest.indexOf(QLatin1Char('"'));
        return close < 0 ? rest : rest.left(close);
    }
    return commandLine;
}
