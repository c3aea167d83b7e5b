#include "app/commandline.h"
#include "app/startup.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvane+"));
    // The desktop matches the window with its installed entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("tolvane"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/program/tolvane.png")));
    // Outside a desktop session Qt knows no icon theme; use the one we install.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor")) {
        if (QDir(QStringLiteral("/usr/share/icons/Adwaita")).exists())
            QIcon::setThemeName(QStringLiteral("Adwaita"));
    }
    // QApplication has taken its own options out of argv; the rest is read
    // from the bytes, since arguments() would decode a name that is not UTF-8
    // into another one.
    return runTolvane(app, startPathOf(argc, argv));
}
