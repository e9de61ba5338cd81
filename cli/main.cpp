#include "cli/cli_options.h"
#include "cli/cli_runner.h"
#include "cli/usage_text.h"
#include "ui/file_places.h"
#include "ui/probe_device.h"
#include "ui/settings_store.h"

#include <QCoreApplication>

#include <iostream>
#include <string>
#include <vector>

namespace {

// The window's settings file: the one of the "quonstrel" program in this folder, found by the
// same rule, so the tool finds the probe the window was pointed at.
QString windowSettingsFile() {
    return ui::settingsFilePath(QCoreApplication::applicationDirPath() +
                                QStringLiteral("/quonstrel"));
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const cli::ParsedCommandLine parsed = cli::parseCommandLine(arguments);
    switch (parsed.outcome) {
    case cli::ParsedCommandLine::Outcome::Help:
        std::cout << cli::usageText();
        return cli::exitCode(cli::ExitStatus::Done);
    case cli::ParsedCommandLine::Outcome::Usage:
        std::cerr << "quonstrel-cli: " << parsed.error << "\n\n" << cli::usageText();
        return cli::exitCode(cli::ExitStatus::Usage);
    case cli::ParsedCommandLine::Outcome::Run:
        break;
    }

    QCoreApplication app(argc, argv);
    // show reads a capture file and ports lists them: neither needs the probe's device.
    const bool needsDevice = !parsed.options.port && parsed.options.command != cli::Command::Show &&
                             parsed.options.command != cli::Command::Ports;
    const QString device =
        needsDevice ? ui::probeDevice(ui::SettingsStore(windowSettingsFile())) : QString();
    cli::CliRunner runner(parsed.options, std::cout, std::cerr);
    return cli::exitCode(runner.run(device));
}
