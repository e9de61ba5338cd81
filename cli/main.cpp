#include "cli/cli_options.h"
#include "cli/cli_runner.h"
#include "cli/interruption_signals.h"
#include "cli/output_file.h"
#include "cli/usage_text.h"
#include "files/file_writer.h"
#include "ui/file_places.h"
#include "ui/probe_device.h"
#include "ui/settings_store.h"

#include <QCoreApplication>

#include <iostream>
#include <string>
#include <vector>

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
    runner.setStandardOutputTerminal(::isatty(STDOUT_FILENO) == 1);
    const cli::InterruptionSignals interruptions([&runner] { runner.interrupt(); });
    return cli::exitCode(runner.run(device));
}
