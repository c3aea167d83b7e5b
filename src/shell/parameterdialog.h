#pragma once

#include <QDialog>

class QLineEdit;

// "Specify parameter": asks for the command line to open a file with.
class ParameterDialog : public QDialog {
    Q_OBJECT
public:
    ParameterDialog(const QString& fileName, QWidget* mainWindow);
    QString parameters() const;

private:
    QLineEdit* m_edit;
};
