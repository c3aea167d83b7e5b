#include "platform/mountwatcher.h"

#include <QFile>
#include <QSocketNotifier>

MountWatcher::MountWatcher(QObject* parent)
    : QObject(parent), m_file(new QFile(QStringLiteral("/proc/self/mountinfo"), this)) {
    if (!m_file->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return;
    // POLLPRI on the open table is what the exception notifier waits for.
    m_notifier = new QSocketNotifier(m_file->handle(), QSocketNotifier::Exception, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        // Reading the table again re-arms the notification.
        m_file->seek(0);
        m_file->readAll();
        emit changed();
    });
    m_file->readAll();
}

MountWatcher::~MountWatcher() = default;
