#include "app/main_window.h"
#include "ui/fonts.h"
#include "ui/settings_store.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(TFrmMain::kTitle));
    QApplication::setApplicationDisplayName(QString::fromLatin1(TFrmMain::kTitle));
    QApplication::setQuitOnLastWindowClosed(false);
    ui::installFontSubstitutes();

    ui::SettingsStore store;
    TFrmMain frmMain(store);
    QObject::connect(&frmMain, &TFrmMain::closed, &app, &QApplication::quit, Qt::QueuedConnection);
    frmMain.show();
    return QApplication::exec();
}
