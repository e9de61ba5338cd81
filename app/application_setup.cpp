#include "app/application_setup.h"

#include "app/main_window.h"
#include "ui/fonts.h"

#include <QApplication>

void setUpApplication() {
    QApplication::setApplicationName(QString::fromLatin1(TFrmMain::kTitle));
    QApplication::setApplicationDisplayName(QString::fromLatin1(TFrmMain::kTitle));
    QApplication::setQuitOnLastWindowClosed(false);
    ui::installFontSubstitutes();
}
