/*
 * Picks the path for a copy placed in its own folder, asking the device about each candidate name
 * in turn until one is missing.
 */
#include "fileops/copyname.h"

#include "platform/devicefileops.h"

namespace {

constexpr int lastCopyNumber = 511;

bool isFree(const QString& path) {
    // Only a missing entry counts as free; a file, folder or link with that name is in the way.
    return DeviceFs::entryType(path) == DeviceFs::EntryType::Missing;
}

} // namespace

QString CopyDestination(const QString& target, const QString& name) {
    QString path = QStringLiteral("%1\\copy of %2").arg(target, name);
    if (isFree(path))
        return path;
    for (int number = 2; number <= lastCopyNumber; ++number) {
        path = QStringLiteral("%1\\copy (%2) of %3").arg(target, QString::number(number), name);
        if (isFree(path))
            break;
    }
    return path;
}
