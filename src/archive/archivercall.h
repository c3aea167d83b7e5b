#pragma once

#include <QString>

struct ArchiveFormat;

// One call into a format's archiver library, loaded for it and freed after.
struct ArchiverCall {
    enum Status {
        Done,
        Failed,  // the library's message says why
        Missing, // the library could not be loaded
    };
    Status status = Done;
    QString message;
};

ArchiverCall callArchiver(const ArchiveFormat& format, const QString& commandLine);
