#pragma once

class QApplication;

// The program's entry: single instance, settings, main window, message loop.
int runTolvane(QApplication& app);
