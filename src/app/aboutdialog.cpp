/*
 * Builds the About box on the stack and runs it modally until OK closes it. The box holds an icon,
 * the program name and platform lines, a read-only, unwrapped box filled from the device's status,
 * and an OK button. All of it is laid out on a grid and centred on the main window.
 */
#include "app/aboutdialog.h"

#include "app/devicestatus.h"
#include "platform/dialogplacement.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>

void showAbout(QWidget* mainWindow) {
    QDialog dialog(mainWindow);
    dialog.setWindowTitle(QStringLiteral("Marrowby presents"));

    auto* icon = new QLabel(&dialog);
    icon->setPixmap(QIcon(QStringLiteral(":/program/tolvane.png")).pixmap(48, 48));
    auto* name =
        new QLabel(QStringLiteral("Tolvane+ Version 1.04\nTwo-pane file manager"), &dialog);
    auto* platform = new QLabel(QStringLiteral("for Handheld PC"), &dialog);

    auto* status = new QPlainTextEdit(&dialog);
    status->setObjectName(QStringLiteral("status"));
    status->setReadOnly(true);
    status->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    status->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The text keeps the device's line ends; the edit wants plain ones.
    status->setPlainText(
        deviceStatusText(readDeviceStatus()).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    // A few lines high, as the device's box: more volumes scroll.
    status->setMinimumWidth(340);
    // Six lines of the edit's own font, so the height follows the font in use.
    status->setFixedHeight(status->fontMetrics().lineSpacing() * 6);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);

    auto* layout = new QGridLayout(&dialog);
    // The icon spans the two text rows in the left column. The status box and the buttons below
    // span both columns, and column 1 takes any extra width.
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop | Qt::AlignHCenter);
    layout->addWidget(name, 0, 1);
    layout->addWidget(platform, 1, 1);
    layout->addWidget(status, 2, 0, 1, 2);
    layout->addWidget(buttons, 3, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    centreOnMainWindow(&dialog, mainWindow);
    dialog.exec();
}
