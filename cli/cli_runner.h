#pragma once

#include "capture/channel_data.h"
#include "cli/cli_options.h"
#include "cli/exit_status.h"
#include "files/file_writer.h"

#include <QString>

#include <ostream>
#include <string>
#include <vector>

namespace probe {
class ProbeLink;
class ProbeCommands;
} // namespace probe

namespace cli {

// Runs one parsed command against the probe, on the same link and commands as the window's
// buttons. Everything the command produces (standard output included) is made first and
// written only when the command succeeded, all of it or none; reports and errors go to err.
class CliRunner {
public:
    CliRunner(const CliOptions& options, std::ostream& err) : m_options(options), m_err(err) {}

    // defaultDevice: the serial device to use when no --port was given.
    ExitStatus run(const QString& defaultDevice);

private:
    ExitStatus talkToProbe(const QString& defaultDevice);
    ExitStatus runCommand(probe::ProbeCommands& commands);
    ExitStatus version(probe::ProbeCommands& commands);
    ExitStatus reset(probe::ProbeCommands& commands);
    ExitStatus getConfig(probe::ProbeCommands& commands);
    ExitStatus setConfig(probe::ProbeCommands& commands);
    ExitStatus download(probe::ProbeCommands& commands);
    void makeDownloadOutputs(const capture::TChannels& channels);
    ExitStatus writeOutputs();
    ExitStatus noAnswer();

    const CliOptions& m_options;
    std::ostream& m_err;
    // The command whose reply is being read, named when that reply is malformed.
    const char* m_replyOf = "";
    // What the command prints on standard output, and the files it writes.
    std::string m_printed;
    std::vector<files::Output> m_outputs;
    bool m_traceNotWritten = false;
};

} // namespace cli
