#pragma once

#include "capture/channel_data.h"
#include "cli/cli_options.h"
#include "cli/exit_status.h"
#include "cli/round_results.h"
#include "compare/comparison.h"
#include "files/file_writer.h"

#include <QJsonObject>
#include <QString>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace probe {
class ProbeLink;
class ProbeCommands;
} // namespace probe

namespace cli {

// Runs one parsed command against the probe, on the same link and commands as the window's
// buttons, or on a capture file. Everything the command produces (standard output included) is made
// first and written only when the command succeeded, all of it or none; reports and errors go to
// err.
class CliRunner {
public:
    CliRunner(const CliOptions& options, std::ostream& err) : m_options(options), m_err(err) {}

    // A line on err as each round of download --repeat starts (for a terminal).
    void setProgress(bool progress) { m_progress = progress; }

    // defaultDevice: the serial device to use when no --port was given.
    ExitStatus run(const QString& defaultDevice);
    // After run, of download --repeat: every round and their statistics.
    const RepeatResults& repeatResults() const { return m_repeat; }
    // "ports": the system's serial ports, one a line; no port is opened.
    ExitStatus listPorts();

private:
    ExitStatus talkToProbe(const QString& defaultDevice);
    // show, and compare with a capture file: the outputs of a capture file, without a probe.
    ExitStatus show();
    // Called in a catch block: the message and exit status of what the command threw.
    // Rethrows what it does not know.
    ExitStatus failure();
    ExitStatus runCommand(probe::ProbeCommands& commands);
    ExitStatus version(probe::ProbeCommands& commands);
    ExitStatus reset(probe::ProbeCommands& commands);
    ExitStatus getConfig(probe::ProbeCommands& commands);
    ExitStatus setConfig(probe::ProbeCommands& commands);
    ExitStatus download(probe::ProbeCommands& commands, const DownloadOutputs& outputs);
    // download --repeat: the rounds, then their summary on standard output. Each round's
    // outputs are written as it ends.
    ExitStatus downloadRounds(probe::ProbeCommands& commands);
    // One round: its reset, its interval, its download and its outputs; recorded in m_repeat.
    void downloadRound(probe::ProbeCommands& commands, int round);
    ExitStatus roundCapture(probe::ProbeCommands& commands, int round);
    // Trims a copy of the capture as asked, then makes the outputs, and the check against the
    // reference when one is asked for. Throws when the trim or an output cannot be made;
    // nothing is written then.
    // fileMarks: the marks the capture came with (a capture file's); --mark's are added.
    void makeOutputs(const capture::Channels& captured, const DownloadOutputs& outputs,
                     const capture::CaptureMarks& fileMarks = {});
    // The outputs of the check made and what it prints; sets m_differs.
    void check(const compare::Comparison& comparison, std::vector<files::Output>& made,
               std::string& printed);
    // What --json prints of a capture: its channels, the comparison when there is one, and the
    // files the command writes.
    QJsonObject captureFacts(const capture::Channels& channels,
                             const std::optional<compare::Comparison>& comparison,
                             const capture::CaptureMarks& marks) const;
    ExitStatus writeOutputs();
    ExitStatus noAnswer();
    // A line on err; in a round, named by the round's number. A failure's text is kept as the
    // round's message.
    void say(const std::string& text, bool prefixed = true);
    void sayFailure(const std::string& text, bool prefixed = true);

    const CliOptions& m_options;
    std::ostream& m_err;
    // What the command prints on standard output, and the files it writes.
    std::string m_printed;
    std::vector<files::Output> m_outputs;
    // compare, download --expect: the reference, read before anything else, and the verdict.
    capture::Channels m_reference{};
    bool m_differs = false;
    bool m_traceNotWritten = false;
    // The device, once it went away during a wait.
    std::string m_lostDevice;
    bool m_progress = false;
    std::string m_said; // the last line said on err
    // download --repeat: the round under way (0: none), what it found and every round so far.
    int m_round = 0;
    std::string m_failure;
    std::optional<capture::CaptureFigures> m_figures;
    std::optional<compare::Comparison> m_comparison;
    std::optional<capture::Channels> m_channels; // with --json
    RepeatResults m_repeat;
};

} // namespace cli
