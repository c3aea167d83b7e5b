#pragma once

#include <QString>

#include <optional>

class QWidget;
struct ArchiveFormat;

// The save dialog that names a new archive: title "Compress Filename", the
// format's filter then all files, starting in `baseFolder`, the format's
// extension added to a name typed without one, and a question before an
// existing file is chosen. The device path chosen, or nothing when cancelled
// (or when the choice lies outside the device root).
std::optional<QString> askArchivePath(QWidget* owner, const ArchiveFormat& format,
                                      const QString& baseFolder);
