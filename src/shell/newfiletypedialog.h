#pragma once

#include <QDialog>

class QLineEdit;

// "New File Type": asks for an extension, with or without its dot.
class NewFileTypeDialog : public QDialog {
    Q_OBJECT
public:
    NewFileTypeDialog(QWidget* owner, const QWidget* mainWindow);

    // The extension typed, with its dot; set once OK was pressed.
    const QString& newExtension() const { return m_newExtension; }
    void accept() override;

private:
    QLineEdit* m_extension;
    QString m_newExtension;
};
