// The text floor of the start-up figure: a QMainWindow of the main window's size showing one
// label with a line in each of the program's faces, so it pays for the fonts and a window's
// worth of painting, and nothing of the program's own.
#include "bench/startup/first_paint.h"
#include "ui/fonts.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ui::installFontSubstitutes();
    QMainWindow window;
    window.setFont(ui::verdanaFont());
    window.resize(886, 644); // the main window's first size (MainWindow::buildLayout)
    const auto line = [](const QFont& font, const char* text) {
        return QStringLiteral("<p style=\"font-family:'%1'; font-size:%2px\">%3</p>")
            .arg(font.family())
            .arg(font.pixelSize())
            .arg(QString::fromUtf8(text));
    };
    auto* label = new QLabel(line(ui::verdanaFont(), "Conectar · Descargar · Redibujar") +
                                 line(ui::lucidaConsoleFont(), "Canal 1   12.6 µs   0x1F") +
                                 line(ui::statusBarFont(), "Sonda conectada"),
                             &window);
    window.setCentralWidget(label);
    const FirstPaintExit exit(&window);
    window.show();
    return QApplication::exec();
}
