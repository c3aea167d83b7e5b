#pragma once

#include <QString>

// The outcome of one archiver command: success, or a failure with the
// message the program shows.
struct ArchiverResult {
    bool ok = true;
    QString message;

    static ArchiverResult failure(const QString& text) { return {false, text}; }
};
