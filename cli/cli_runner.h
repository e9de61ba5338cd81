#pragma once

#include "capture/channel_data.h"
#include "cli/cli_options.h"
#include "cli/exit_status.h"

#include <QString>

#include <ostream>

namespace probe {
class ProbeLink;
class ProbeCommands;
} // namespace probe

namespace cli {

// Runs one parsed command against the probe, on the same link and commands as the window's
// buttons, or on a capture file. Results go to out, reports and errors to err.
class CliRunner {
public:
    CliRunner(const CliOptions& options, std::ostream& out, std::ostream& err)
        : m_options(options), m_out(out), m_err(err) {}

    // device: the serial device to use when no --port was given.
    ExitStatus run(const QString& defaultDevice);
    // "ports": the system's serial ports, one a line; no port is opened.
    ExitStatus listPorts();

private:
    ExitStatus runOnProbe(const QString& defaultDevice);
    ExitStatus runCommand(probe::ProbeCommands& commands);
    ExitStatus version(probe::ProbeCommands& commands);
    ExitStatus reset(probe::ProbeCommands& commands);
    ExitStatus getConfig(probe::ProbeCommands& commands);
    ExitStatus setConfig(probe::ProbeCommands& commands);
    ExitStatus download(probe::ProbeCommands& commands);
    // show: the outputs of a capture file, without a probe.
    ExitStatus show();
    // Trims a copy of the capture as asked, then makes every output asked for and writes
    // them. Throws when the trim or an output cannot be made, before anything is written.
    void writeOutputs(const capture::TChannels& captured);
    ExitStatus noAnswer();

    const CliOptions& m_options;
    std::ostream& m_out;
    std::ostream& m_err;
    // The command whose reply is being read, named when that reply is malformed.
    const char* m_replyOf = "";
};

} // namespace cli
