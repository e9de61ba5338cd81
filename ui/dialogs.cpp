#include "ui/dialogs.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace ui {

namespace {
Dialogs* g_installed = nullptr;
}

Dialogs& Dialogs::instance() {
    static MessageBoxDialogs real;
    return g_installed != nullptr ? *g_installed : real;
}

void Dialogs::install(Dialogs* dialogs) {
    g_installed = dialogs;
}

void MessageBoxDialogs::error(QWidget* parent, const QString& message) {
    QMessageBox::critical(parent, QCoreApplication::applicationName(), message);
}

void MessageBoxDialogs::message(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QCoreApplication::applicationName(), text);
}

bool MessageBoxDialogs::confirm(QWidget* parent, const QString& text) {
    return QMessageBox::question(parent, QStringLiteral("Confirm"), text,
                                 QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

} // namespace ui
