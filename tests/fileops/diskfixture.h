#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// Host-side helpers for checking what the engines did to the disk.

// Everything under a host folder, never following links: relative path ->
// "folder", "link -> <target>" or the file's bytes.
QMap<QString, QByteArray> snapshot(const QString& hostFolder);
// A file's bytes, or "<missing>".
QByteArray contentOf(const QString& hostPath);
// `size` bytes that differ with `seed`.
QByteArray pattern(qsizetype size, int seed = 0);
// Names of leftover temporary files in a host folder.
QStringList tempFilesIn(const QString& hostFolder);

// A small tmpfs mounted on a host folder for the life of the object: a volume
// of its own (moves to it cross volumes) that fills up quickly. Needs root.
class SmallVolume {
public:
    SmallVolume(const QString& hostFolder, qint64 bytes);
    ~SmallVolume();
    bool mounted() const { return m_mounted; }
    static QString skipReason();

private:
    QByteArray m_path;
    bool m_mounted = false;
};

// A host folder in which nothing can be created, renamed or removed, for the
// life of the object: the immutable flag as root (who passes every permission
// check), the write bits otherwise.
class FolderLock {
public:
    explicit FolderLock(const QString& hostFolder);
    ~FolderLock();
    bool locked() const { return m_locked; }

private:
    bool setImmutable(bool on) const;

    QByteArray m_path;
    bool m_locked = false;
    bool m_immutable = false;
};
