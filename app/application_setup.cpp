#include "app/application_setup.h"

#include "app/main_window.h"
#include "ui/fonts.h"

#include <QApplication>

void setUpApplication() {
    // The application title names the program in the task bar through the main window's
    // caption, and titles the message boxes. It is not set as the display name: Qt would append
    // that to every other window's caption ("Mensajes — Quonstrel ...").
    QApplication::setApplicationName(QString::fromLatin1(MainWindow::kTitle));
    // The installed desktop entry's name: Wayland desktops match the windows to the entry (its
    // name and icon) by it.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUONSTREL_APP_ID));
    QApplication::setQuitOnLastWindowClosed(false);
    ui::installFontSubstitutes();
}
