#pragma once

#include "platform/singleinstance.h"

#include <optional>

// The message that hands a start folder to the running window.
namespace HandOver {

constexpr std::uint32_t folderTag = 563;
// The name of the lock and of the running window's channel.
inline const QString instanceName = QStringLiteral("VIVARODAVEZ");

InstanceMessage folderMessage(const QString& path);
// The folder a message carries, in device form, when it is a folder hand-over.
std::optional<QString> folderOf(const InstanceMessage& message);

} // namespace HandOver
