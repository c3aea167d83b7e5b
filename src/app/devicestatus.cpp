/*
 * Collects this device's memory and storage figures and turns them into the text of a status box.
 * readDeviceStatus asks DeviceFs for physical memory, for the root's volume through an empty path,
 * and for each root subfolder that carries the temporary attribute, each asked as a volume of its
 * own. deviceStatusText then writes every figure pair as "free / total". When the memory query
 * fails, both memory figures stay 0. A volume that cannot be asked is left out.
 */
#include "app/devicestatus.h"

#include "platform/devicefileops.h"
#include "platform/devicefs.h"
#include "platform/devicepath.h"
#include "view/formats.h"

namespace {

// Gives nullopt when the volume query fails, so the caller leaves that line out instead of showing
// zeros.
std::optional<DeviceStatus::Volume> volumeOf(const QString& name, const QString& path) {
    DeviceFs::VolumeSpace space;
    if (!DeviceFs::volumeSpace(path, space))
        return std::nullopt;
    return DeviceStatus::Volume{name, space.totalFree, space.total};
}

QString sizeText(std::uint64_t bytes) {
    return formatSize(bytes, QStringLiteral("%s KB"), QStringLiteral("%s MB"));
}

// Both sides are sized independently, so one line can mix units, for example a KB free figure over
// an MB total.
QString figures(std::uint64_t part, std::uint64_t whole) {
    return sizeText(part) + QStringLiteral(" / ") + sizeText(whole);
}

} // namespace

DeviceStatus readDeviceStatus() {
    DeviceStatus status;
    DeviceFs::MemoryStatus memory;
    if (DeviceFs::memoryStatus(memory)) {
        status.memoryAvailable = memory.availablePhysical;
        status.memoryTotal = memory.totalPhysical;
    }
    status.data = volumeOf(QString(), QString());
    DeviceFs::enumerateSubfolders(QString(), [&](const QString& name, std::uint32_t attributes) {
        // Only subfolders carrying this attribute are asked as volumes. The lambda returns true
        // for every folder it sees.
        if (attributes & FILE_ATTRIBUTE_TEMPORARY) {
            if (auto card = volumeOf(name, DevicePath::join(QString(), name)))
                status.cards.push_back(*card);
        }
        return true;
    });
    return status;
}

QString deviceStatusText(const DeviceStatus& status) {
    // Whole 64-bit figures: volumes of several gigabytes are the rule here.
    QString text = QStringLiteral("Memory Status");
    text += QStringLiteral("\r\nProgram : ") + figures(status.memoryAvailable, status.memoryTotal);
    // The data line appears only when the root's volume answered.
    if (status.data)
        text += QStringLiteral("\r\nData\t: ") +
                figures(status.data->freeBytes, status.data->totalBytes);
    for (const DeviceStatus::Volume& card : status.cards)
        text +=
            QStringLiteral("\r\n%1 : ").arg(card.name) + figures(card.freeBytes, card.totalBytes);
    return text;
}
