/*
 * Moves a dialog, sized to its contents, to the centre of the main window's frame.
 */
#include "platform/dialogplacement.h"

#include <QWidget>

void centreOnMainWindow(QWidget* dialog, const QWidget* mainWindow) {
    if (!mainWindow)
        return;
    dialog->adjustSize();
    const QRect main = mainWindow->frameGeometry();
    const int x = (main.width() - dialog->width()) / 2;
    // Clamped at zero, so a taller dialog starts at the frame's top.
    const int y = std::max(0, (main.height() - dialog->height()) / 2);
    dialog->move(main.topLeft() + QPoint(x, y));
}
