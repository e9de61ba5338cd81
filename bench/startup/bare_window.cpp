// The floor of the start-up figure: an empty QMainWindow, shown.
#include "bench/startup/first_paint.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    const FirstPaintExit exit(&window);
    window.show();
    return QApplication::exec();
}
