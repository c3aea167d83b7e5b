#pragma once

#include <QString>

#include <optional>

class QApplication;

// The program's entry: single instance, settings, main window, message loop,
// opening `startPath` (device form) when the command line named a folder.
int runTolvane(QApplication& app, const std::optional<QString>& startPath);
