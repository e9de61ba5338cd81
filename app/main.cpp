#include "app/application_setup.h"
#include "app/main_window.h"
#include "ui/settings_store.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    setUpApplication();

    ui::SettingsStore store;
    TFrmMain frmMain(store);
    QObject::connect(&frmMain, &TFrmMain::closed, &app, &QApplication::quit, Qt::QueuedConnection);
    frmMain.show();
    return QApplication::exec();
}
