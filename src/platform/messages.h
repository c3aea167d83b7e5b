#pragma once

#include <QString>

class QWidget;

// An error message as the program shows them: no caption, the stop icon, OK.
void showStopMessage(QWidget* owner, const QString& text);
// A notice: no caption, no icon, OK.
void showPlainMessage(QWidget* owner, const QString& text);
