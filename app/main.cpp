#include "app/main_window.h"
#include "ui/fonts.h"
#include "ui/settings_store.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The application title names the program in the task bar through the main window's
    // caption, and titles the message boxes. It is not set as the display name: Qt would append
    // that to every other window's caption ("Mensajes — Quonstrel ...").
    QApplication::setApplicationName(QString::fromLatin1(TFrmMain::kTitle));
    QApplication::setQuitOnLastWindowClosed(false);
    ui::installFontSubstitutes();

    ui::SettingsStore store;
    TFrmMain frmMain(store);
    QObject::connect(&frmMain, &TFrmMain::closed, &app, &QApplication::quit, Qt::QueuedConnection);
    frmMain.show();
    return QApplication::exec();
}
