#pragma once

class QWidget;

// Every dialog opens centred on the main window; its top never above the
// main window's. The dialog keeps its size.
void centreOnMainWindow(QWidget* dialog, const QWidget* mainWindow);
