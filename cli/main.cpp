#include "cli/cli_options.h"
#include "cli/cli_runner.h"
#include "cli/output_file.h"
#include "cli/usage_text.h"
#include "files/file_writer.h"
#include "ui/file_places.h"
#include "ui/probe_device.h"
#include "ui/settings_store.h"

#include "files/interruption.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The window's settings file: the one of the "quonstrel" program in this folder, found by the
// same rule, so the tool finds the probe the window was pointed at.
QString windowSettingsFile() {
    return ui::settingsFilePath(QCoreApplication::applicationDirPath() +
                                QStringLiteral("/quonstrel"));
}

// The settings' device; a settings file that is there but cannot be read is named, since the
// device it would have given is then the default one.
QString settingsDevice() {
    const ui::SettingsStore store(windowSettingsFile());
    QString device = ui::probeDevice(store);
    if (!store.readFailure().isEmpty()) {
        std::cerr << "quonstrel-cli: No se puede leer el fichero de ajustes "
                  << store.path().toStdString() << ": " << store.readFailure().toStdString()
                  << "; se usa el dispositivo " << device.toStdString() << '\n';
    }
    return device;
}

// Written by the handler of SIGINT and SIGTERM, read on the event loop.
int g_interruptionPipe[2] = {-1, -1};

void onInterruption(int signal) {
    files::noteInterruption(signal);
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_interruptionPipe[1], &byte, 1);
    errno = saved;
}

// SIGINT and SIGTERM end the command through its own paths, so the port, its locks and the
// temporaries are released and the outputs not yet written stay unwritten. False when the
// handler cannot be set up; the signals then end the program as they always do.
bool catchInterruptions() {
    if (::pipe2(g_interruptionPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return false;
    }
    struct sigaction action {};
    action.sa_handler = onInterruption;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGINT, &action, nullptr) == 0 &&
           ::sigaction(SIGTERM, &action, nullptr) == 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const cli::ParsedCommandLine parsed = cli::parseCommandLine(arguments);
    switch (parsed.outcome) {
    case cli::ParsedCommandLine::Outcome::Help:
        try {
            files::writeFiles({cli::outputTo(cli::kStandardOutputName, cli::usageText())});
        } catch (const files::WriteError& e) {
            std::cerr << "quonstrel-cli: " << cli::writeErrorText(e) << '\n';
            return cli::exitCode(cli::ExitStatus::CannotOpen);
        }
        return cli::exitCode(cli::ExitStatus::Done);
    case cli::ParsedCommandLine::Outcome::Usage:
        std::cerr << "quonstrel-cli: " << parsed.error << "\n\n" << cli::usageText();
        return cli::exitCode(cli::ExitStatus::Usage);
    case cli::ParsedCommandLine::Outcome::Run:
        break;
    }

    QCoreApplication app(argc, argv);
    // show and compare with a capture file read files and ports lists them: none needs the
    // probe's device.
    const bool needsDevice = !parsed.options.port && cli::talksToProbe(parsed.options);
    const QString device = needsDevice ? settingsDevice() : QString();
    cli::CliRunner runner(parsed.options, std::cerr);
    runner.setProgress(::isatty(STDERR_FILENO) == 1);
    std::optional<QSocketNotifier> interruptions;
    if (catchInterruptions()) {
        interruptions.emplace(g_interruptionPipe[0], QSocketNotifier::Read);
        QObject::connect(&*interruptions, &QSocketNotifier::activated, [&runner] {
            char bytes[16];
            while (::read(g_interruptionPipe[0], bytes, sizeof bytes) > 0) {
            }
            runner.interrupt();
        });
    }
    return cli::exitCode(runner.run(device));
}
