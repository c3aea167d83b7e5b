/*
 * Shows modal message boxes with an empty caption and one OK button, blocking until the user
 * closes them.
 */
#include "platform/messages.h"

#include <QMessageBox>

void showStopMessage(QWidget* owner, const QString& text) {
    QMessageBox box(QMessageBox::Critical, QString(), text, QMessageBox::Ok, owner);
    box.exec();
}

void showPlainMessage(QWidget* owner, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, owner);
    box.exec();
}
