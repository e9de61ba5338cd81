#pragma once

#include "capture/channel_data.h"
#include "cli/cli_options.h"
#include "cli/command_files.h"
#include "cli/dump_file.h"
#include "cli/exit_status.h"
#include "cli/reference_file.h"
#include "cli/round_results.h"
#include "cli/rounds_document.h"
#include "compare/comparison.h"
#include "decode/annotation.h"
#include "files/file_writer.h"
#include "rules/judging.h"
#include "rules/round_verdicts.h"
#include "rules/rule.h"

#include <QEventLoop>
#include <QJsonObject>
#include <QString>

#include <memory>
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
    // Whether standard output is a terminal: --json documents are indented there.
    void setStandardOutputTerminal(bool terminal) { m_standardOutputTerminal = terminal; }

    // defaultDevice: the serial device to use when no --port was given.
    ExitStatus run(const QString& defaultDevice);
    // After run, of download --repeat: every round and their statistics.
    const RepeatResults& repeatResults() const { return m_repeat; }
    // "ports": the system's serial ports, one a line; no port is opened.
    ExitStatus listPorts();
    // "decoders": the installed protocol decoders that fit three channels, with their options.
    ExitStatus listDecoders();
    // SIGINT or SIGTERM came (noted in files::interruption()): the wait under way ends, and
    // run ends as soon as it can, writing none of the outputs not yet written.
    void interrupt();

private:
    // The command's --json document, laid out for where standard output goes.
    std::string documentText(Command command, QJsonObject facts) const;
    ExitStatus talkToProbe(const QString& defaultDevice);
    // show, and compare with a capture file: the outputs of a capture file, without a probe.
    ExitStatus show();
    // compare with a dump as the current capture: only the comparison's own outputs.
    ExitStatus compareDump();
    // check with a dump as its capture: only the verdicts' own outputs, at the dump's times.
    ExitStatus checkDump();
    // Called in a catch block: the message and exit status of what the command threw.
    // Rethrows what it does not know.
    ExitStatus failure();
    ExitStatus readInputs();
    ExitStatus concluded(ExitStatus status);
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
    // download --repeat --json: the document made round by round. start says why it cannot be
    // made; add puts a round's part aside and lets its capture go; print writes it when the
    // rounds give one, and returns the command's status.
    bool startRoundsDocument();
    void addToRoundsDocument(RoundResult& ended);
    ExitStatus printRoundsDocument(ExitStatus status);
    // Trims a copy of the capture as asked, then makes the outputs, and the check against the
    // reference when one is asked for. Throws when the trim or an output cannot be made;
    // nothing is written then.
    // fileMarks: the marks the capture came with (a capture file's); --mark's are added.
    void makeOutputs(const capture::Channels& captured, const DownloadOutputs& outputs,
                     const capture::CaptureMarks& fileMarks = {});
    // The check's outputs and what it prints; sets m_differs. Returns the comparison.
    compare::Comparison check(const capture::Channels& channels, std::vector<files::Output>& made,
                              std::string& printed);
    // The same for a current capture as a comparison reads it; currentNotes follow its name.
    compare::Comparison checkSide(const compare::CaptureSide& current,
                                  const std::vector<std::string>& currentNotes,
                                  std::vector<files::Output>& made, std::string& printed);
    // What --json prints of a capture: its channels, the comparison when there is one, and the
    // files the command writes.
    QJsonObject captureFacts(const capture::Channels& channels,
                             const std::optional<compare::Comparison>& comparison,
                             const capture::CaptureMarks& marks) const;
    // What --json prints of check on a dump: the dump and its signals, no channels of rows, the
    // files the command writes and the verdicts.
    QJsonObject dumpFacts(const JudgedDump& dump,
                          const std::vector<rules::RuleVerdict>& verdicts) const;
    // --decode: whether the library takes the stacks, asked before the probe or a file is read.
    ExitStatus checkDecoders();
    // The capture decoded; a decoder that failed is said on err and fails the command once its
    // outputs are written.
    decode::Decoded decodeChannels(const capture::Channels& channels);
    // check, download --rules: the rules file, read before anything else; 3 when it is
    // malformed, 4 when it cannot be read, each said with its place.
    ExitStatus readRules();
    // The verdicts of the rules on the capture as trimmed, their outputs and what they print;
    // sets m_differs when a rule fails.
    std::vector<rules::RuleVerdict> judge(const capture::Channels& channels,
                                          std::vector<files::Output>& made, std::string& printed);
    // The same for the signals as the rules read them; notes follow the report's heading and
    // open what is printed (a dump's signals and unit).
    std::vector<rules::RuleVerdict> judgeSignals(const rules::CaptureSignals& judged,
                                                 const std::vector<std::string>& notes,
                                                 std::vector<files::Output>& made,
                                                 std::string& printed);
    // download --repeat --rules: every rule over the rounds, and the JUnit file of every round.
    std::string roundRulesText() const;
    // false, said, when the file clashes with an input or the trace.
    bool addRoundsJunit();
    // The JUnit properties: where the capture came from, the firmware, the rules file.
    std::vector<std::pair<std::string, std::string>> junitProperties() const;
    // rules-from: a rules file from a capture file, on standard output.
    ExitStatus rulesFrom();
    // The firmware's version for the JUnit properties, asked only when a JUnit file is.
    void askFirmware(probe::ProbeCommands& commands);
    ExitStatus writeOutputs();
    // The rule of the command's files over its inputs, the trace and these outputs; the usage
    // error, or empty.
    std::string filesClashWithTrace(std::vector<NamedFile> outputs) const;
    // The rule over every file the whole command writes, the trace (m_traceFile) among them.
    std::string traceClash() const;
    ExitStatus noAnswer();
    // The status of a command that SIGINT or SIGTERM interrupted; said once, by run.
    static ExitStatus interruptedStatus();
    // "SIGINT" or "SIGTERM", whichever came.
    static std::string interruptionName();
    // Says how the interrupted command ended (its outputs all written, or none of the command's
    // or the round's) and gives its status.
    ExitStatus interrupted(bool written);
    // The interval before a round, cut short by an interruption.
    void pause(int ms);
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
    ReferenceTimeline m_reference;
    bool m_differs = false;
    bool m_decodeFailed = false;
    // The capture's annotations, while its outputs are made.
    std::optional<decode::Decoded> m_decoded;
    bool m_traceNotWritten = false;
    std::string m_traceFile; // where the serial trace is written, of a command on the probe
    // While the probe's port is open: the link, for an interruption to end its wait.
    probe::ProbeLink* m_link = nullptr;
    QEventLoop* m_pause = nullptr; // while a round's interval runs
    // The device, once it went away during a wait.
    std::string m_lostDevice;
    bool m_progress = false;
    bool m_standardOutputTerminal = false;
    std::string m_said; // the last line said on err
    // download --repeat: the round under way (0: none), what it found and every round so far.
    int m_round = 0;
    std::string m_failure;
    std::optional<capture::CaptureFigures> m_figures;
    std::optional<compare::Comparison> m_comparison;
    std::shared_ptr<const capture::Channels> m_channels; // with --json
    RepeatResults m_repeat;
    // check, download --rules: the rules, the verdicts of the capture or round under way, every
    // round's, and where the capture came from.
    std::vector<rules::Rule> m_rules;
    std::optional<std::vector<rules::RuleVerdict>> m_verdicts;
    std::vector<rules::JudgedRound> m_judgedRounds;
    std::string m_device;
    std::string m_firmware;
    std::optional<RoundsDocument> m_document;
    bool m_documentLost = false;
};

} // namespace cli
