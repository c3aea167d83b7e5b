#pragma once

class QWidget;

// The About box: the program's name and version and the device's memory and
// storage status. Modal over the main window; returns when it is closed.
void showAbout(QWidget* mainWindow);
