#pragma once

#include <QDialog>

class QLineEdit;

// Asks for a folder's new name, showing the old one beside it.
class RenameFolderDialog : public QDialog {
    Q_OBJECT
public:
    RenameFolderDialog(const QString& oldName, QWidget* mainWindow, QWidget* parent);
    QString newName() const;

private:
    QLineEdit* m_newName;
};
