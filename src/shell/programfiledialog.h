#pragma once

#include <QString>

#include <optional>

class QWidget;

// The open dialog "Select Program", starting in the Windows folder, that
// shows folders and programs only: files named ".exe" and this host's native
// executables. The device path of an existing program chosen, or nothing.
std::optional<QString> askProgramPath(QWidget* owner, const QString& windowsFolder);
