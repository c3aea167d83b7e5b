/*
 * Gives each test a temporary folder with "root" and "run" subfolders. It points the program's
 * environment variables at that root, at a registry file beside it and at the run folder, then
 * resets the device path mapping. Helpers map device paths to host paths and create folders or
 * files at them.
 */
#include "testsupport/testenvironment.h"

#include "platform/devicepath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

TestEnvironment::TestEnvironment() {
    QDir(m_dir.path()).mkpath(QStringLiteral("root"));
    QDir(m_dir.path()).mkpath(QStringLiteral("run"));
    qputenv("TOLVANE_ROOT", QFile::encodeName(hostRoot()));
    qputenv("TOLVANE_REGISTRY", QFile::encodeName(registryFile()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir.path() + QStringLiteral("/run")));
    // This runs only after TOLVANE_ROOT has been set, so the reset happens with the new root
    // already in the environment.
    DevicePath::resetHostRoot();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

QString TestEnvironment::hostRoot() const {
    return m_dir.path() + QStringLiteral("/root");
}

QString TestEnvironment::registryFile() const {
    return m_dir.path() + QStringLiteral("/registry.db");
}

QString TestEnvironment::host(const QString& devicePath) const {
    // The result of toHost is dereferenced without a check, so only device paths it can map may be
    // passed.
    return *DevicePath::toHost(devicePath);
}

void TestEnvironment::makeFolder(const QString& devicePath) const {
    QDir().mkpath(host(devicePath));
}

void TestEnvironment::makeFile(const QString& devicePath, const QByteArray& content) const {
    // The parent folders are created first. If the file cannot be opened, nothing is written and
    // nothing is reported.
    QDir().mkpath(QFileInfo(host(devicePath)).absolutePath());
    QFile file(host(devicePath));
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}
