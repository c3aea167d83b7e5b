#include "app/handover.h"

#include "platform/devicepath.h"
#include "platform/utf16.h"

#include <QStringList>

namespace HandOver {

namespace {

// The form a typed path takes on the device: "\" separators, no empty or
// "." components, the root as "". A ".." stays, so the path names nothing.
QString deviceForm(const QString& path) {
    QString device;
    for (const QString& part : DevicePath::fromTyped(path).split(u'\\', Qt::SkipEmptyParts)) {
        if (part != QLatin1String("."))
            device = DevicePath::join(device, part);
    }
    return device;
}

} // namespace

InstanceMessage folderMessage(const QString& path) {
    return InstanceMessage{InstanceMessage::CopyData, folderTag, Utf16::withTerminator(path)};
}

std::optional<QString> folderOf(const InstanceMessage& message) {
    if (message.id != InstanceMessage::CopyData || message.tag != folderTag)
        return std::nullopt;
    return deviceForm(Utf16::upToTerminator(message.data));
}

} // namespace HandOver
