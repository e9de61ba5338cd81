#include "app/fonts.h"
#include "app/main_window.h"
#include "app/settings/settings_store.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(TFrmMain::kTitle));
    QApplication::setApplicationDisplayName(QString::fromLatin1(TFrmMain::kTitle));
    QApplication::setQuitOnLastWindowClosed(false);
    fonts::installSubstitutes();

    SettingsStore store;
    TFrmMain frmMain(store);
    QObject::connect(&frmMain, &TFrmMain::closed, &app, &QApplication::quit, Qt::QueuedConnection);
    frmMain.show();
    return QApplication::exec();
}
