// The program's start, as app/main.cpp does it, up to the main window's first paint.
#include "app/main_window.h"
#include "app/application_setup.h"
#include "bench/startup/first_paint.h"
#include "ui/settings_store.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app::setUpApplication();

    ui::SettingsStore store;
    app::MainWindow mainWindow(store);
    const FirstPaintExit exit(&mainWindow);
    mainWindow.show();
    return QApplication::exec();
}
