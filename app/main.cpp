/*
 * Starts the program: reads the options, builds the store and the main window, optionally starts a
 * download, and runs the event loop until the window closes. For unattended runs it swaps the
 * dialogs for ones that print and count, and that count decides the exit status. The status is 0
 * for help, 2 for wrong usage, 1 if anything was reported, and otherwise the event loop's own.
 */
#include "app/application_setup.h"
#include "app/log/event_log_window.h"
#include "app/main_window.h"
#include "app/start_download.h"
#include "app/start_options.h"
#include "ui/dialogs.h"
#include "ui/settings_store.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <iostream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> arguments(int argc, char** argv) {
    return {argv + 1, argv + argc};
}

// With --quit-after-start nobody is there to close a box: what a box would say goes to standard
// error and is counted.
class StderrDialogs : public ui::Dialogs {
public:
    void error(QWidget*, const QString& message) override { report(message); }
    void message(QWidget*, const QString& text) override { report(text); }
    bool confirm(QWidget*, const QString& text) override {
        report(text);
        return false;
    }
    // Nobody is there to save: the question is reported and closing goes on.
    SaveAnswer askToSave(QWidget*, const QString& question) override {
        report(question);
        return SaveAnswer::Discard;
    }
    // Nobody chooses a file: the command is left, as a cancelled dialog leaves it.
    QString saveFileName(QWidget*, const ui::FileChoice&) override { return {}; }
    // Neither file choice calls report, so a command left this way does not by itself change the
    // exit status.
    QString openFileName(QWidget*, const ui::FileChoice&) override { return {}; }
    int reported() const { return m_reported; }

private:
    void report(const QString& text) {
        std::cerr << "quonstrel: " << text.toStdString() << '\n';
        ++m_reported;
    }
    int m_reported = 0;
};

} // namespace

int main(int argc, char** argv) {
    // Before the application, which cannot start without a display.
    if (app::parseStartOptions(arguments(argc, argv)).outcome == app::StartOptions::Outcome::Help) {
        std::cout << app::startUsage();
        return 0;
    }
    QApplication application(argc, argv); // takes Qt's own options out of argv
    // Parsed a second time because argc and argv have changed: the first pass may have stumbled
    // over an option meant for Qt, so only its help outcome was used, and wrong usage is judged
    // here.
    const app::StartOptions options = app::parseStartOptions(arguments(argc, argv));
    if (options.outcome == app::StartOptions::Outcome::Usage) {
        std::cerr << "quonstrel: " << options.error << "\n\n" << app::startUsage();
        return 2;
    }
    app::setUpApplication();
    StderrDialogs unattended;
    if (options.quitAfterStart) {
        // Installed before the store and the window are built, so that errors raised during their
        // creation are printed and counted too.
        ui::Dialogs::install(&unattended);
    }

    ui::SettingsStore store;
    app::MainWindow mainWindow(store);
    const QString settingsLine = QStringLiteral("Fichero de configuración: ") + store.path();
    mainWindow.eventLogWindow()->append(settingsLine);
    if (options.port) {
        mainWindow.setDeviceForRun(QString::fromLocal8Bit(*options.port));
    }
    // Queued, because the window emits closed from inside its closeEvent; the application quits
    // only after that handler has returned.
    QObject::connect(&mainWindow, &app::MainWindow::closed, &application, &QApplication::quit,
                     Qt::QueuedConnection);
    mainWindow.show();
    // Closes the window instead of quitting directly, so that closeEvent still saves the settings;
    // its closed signal then ends the loop.
    const auto quit = [&mainWindow] { mainWindow.close(); };
    if (options.quitAfterStart) {
        std::cout << settingsLine.toStdString() << std::endl;
    }
    if (options.download) {
        // Both buttons are found by object name and dereferenced at once, so these names must
        // match those given in MainWindow::buildHeader.
        auto* download = new app::StartDownload(
            *mainWindow.findChild<QAbstractButton*>(QStringLiteral("connectButton")),
            *mainWindow.findChild<QAbstractButton*>(QStringLiteral("downloadButton")), &mainWindow);
        if (options.quitAfterStart) {
            QObject::connect(download, &app::StartDownload::finished, &mainWindow, quit,
                             Qt::QueuedConnection);
        }
        // Runs from the event loop, once exec has begun.
        QTimer::singleShot(0, download, &app::StartDownload::start);
    } else if (options.quitAfterStart) {
        QTimer::singleShot(0, &mainWindow, quit);
    }
    const int status = QApplication::exec();
    // The installed object is a local of this function, so it is withdrawn before it goes out of
    // scope.
    ui::Dialogs::install(nullptr);
    return unattended.reported() > 0 ? 1 : status;
}
