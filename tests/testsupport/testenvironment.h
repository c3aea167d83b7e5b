#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A private device root, registry file and runtime folder under a temporary
// folder, with the English (United States) locale, for the life of the object.
class TestEnvironment {
public:
    TestEnvironment();

    QString hostRoot() const;
    QString registryFile() const;
    // The host path of a device path ("\a\b" -> <root>/a/b).
    QString host(const QString& devicePath) const;

    void makeFolder(const QString& devicePath) const;
    void makeFile(const QString& devicePath, const QByteArray& content = {}) const;

private:
    QTemporaryDir m_dir;
};
