#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// One archiver command line: a command word, then arguments, each quoted or
// bare. A quoted argument ends at the quote that is followed by a space or
// the end of the line, so a name holding a lone quote still comes through.
struct ArchiverCommandLine {
    QString command;
    QStringList arguments;
};

std::optional<ArchiverCommandLine> parseArchiverCommandLine(QStringView line);
