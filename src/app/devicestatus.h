#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The memory and storage figures the About box shows.
struct DeviceStatus {
    struct Volume {
        QString name;
        std::uint64_t freeBytes = 0;
        std::uint64_t totalBytes = 0;
    };
    std::uint64_t memoryAvailable = 0;
    std::uint64_t memoryTotal = 0;
    std::optional<Volume> data; // the root's volume, when it could be asked
    std::vector<Volume> cards;  // the volumes mounted on the root's folders
};

// Reads the figures of this device: program memory, the root's volume, and
// every folder of the root that is the mount point of a volume of its own.
DeviceStatus readDeviceStatus();

// "Memory Status", then the program line, the data line and one line per
// card, separated by "\r\n"; sizes in KB below 1,024,000 bytes, MB from there.
QString deviceStatusText(const DeviceStatus& status);
