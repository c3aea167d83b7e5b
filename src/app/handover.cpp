#include "app/handover.h"

#include "platform/utf16.h"

namespace HandOver {

InstanceMessage folderMessage(const QString& path) {
    return InstanceMessage{InstanceMessage::CopyData, folderTag, Utf16::withTerminator(path)};
}

std::optional<QString> folderOf(const InstanceMessage& message) {
    if (message.id != InstanceMessage::CopyData || message.tag != folderTag)
        return std::nullopt;
    return Utf16::upToTerminator(message.data);
}

} // namespace HandOver
