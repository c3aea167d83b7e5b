#pragma once

#include <QObject>

class QFile;
class QSocketNotifier;

// Reports changes of the mount table (a storage card put in or taken out, a
// network share connected): the kernel marks /proc/self/mountinfo urgent.
class MountWatcher : public QObject {
    Q_OBJECT
public:
    explicit MountWatcher(QObject* parent = nullptr);
    ~MountWatcher() override;

signals:
    void changed();

private:
    QFile* m_file;
    QSocketNotifier* m_notifier = nullptr;
};
