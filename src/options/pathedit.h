#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// An edit for a folder path of the settings: at most what the stored field
// takes back when the settings are read again.
QLineEdit* pathEdit(const QString& objectName, QWidget* parent);
