#include "app/application_setup.h"

#include "app/main_window.h"
#include "ui/fonts.h"
#include "ui/program_style.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace app {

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
    QApplication::setStyle(new ui::ProgramStyle); // the application takes it
    installQtSpanish();
    // The system's own texts (the reasons of failed file and port operations) come in the
    // user's language where it is installed: QApplication has taken the locale from the
    // environment (setlocale), and the C library translates its messages by it.
}

void installQtSpanish() {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* module : {"qtbase", "qtserialport"}) {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(QLocale(QLocale::Spanish, QLocale::Spain), QString::fromLatin1(module),
                             QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
        } else {
            delete translator;
        }
    }
}

} // namespace app
