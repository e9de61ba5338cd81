// The program's start, as app/main.cpp does it, up to the main window's first paint.
#include "app/main_window.h"
#include "bench/startup/first_paint.h"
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
    const FirstPaintExit exit(&frmMain);
    frmMain.show();
    return QApplication::exec();
}
