#include "cli/cli_runner.h"

#include "capture/capture_file.h"
#include "capture/capture_io.h"
#include "capture/round_spread.h"
#include "capture/trim.h"
#include "cli/capture_json.h"
#include "cli/comparison_json.h"
#include "cli/decoded_json.h"
#include "cli/failure_marks.h"
#include "cli/file_error.h"
#include "cli/json_document.h"
#include "cli/output_file.h"
#include "cli/png_renderer.h"
#include "cli/probe_json.h"
#include "cli/rules_json.h"
#include "cli/run_to_end.h"
#include "decode/decoded_text.h"
#include "files/interruption.h"
#include "probe/no_answer.h"
#include "probe/port_error.h"
#include "probe/probe_commands.h"
#include "probe/probe_link.h"
#include "probe/reply_error.h"
#include "probe/reply_framer.h"
#include "probe/value_table.h"
#include "reports/capture_exports.h"
#include "reports/comparison_report.h"
#include "reports/pulse_text.h"
#include "reports/values_report.h"
#include "ui/file_places.h"

#include <QFile>

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace cli {

namespace {

// A capture the trim asked for cannot be made of; nothing has been written.
class TrimRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A check whose alignment cannot be made (its channel has no edges): the options asked for a
// comparison these captures cannot give. Nothing has been written.
class AlignmentRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using probe::WaitResult;

const char* const kPrefix = "quonstrel-cli: ";

// Standard output shows at most this many differences of a check; the report and the CSV
// files hold all of them.
constexpr std::size_t kPrintedDifferences = 50;

// Text lines, each ended by a newline.
std::string linesText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

} // namespace

std::string CliRunner::documentText(Command command, QJsonObject facts) const {
    return jsonDocumentText(command, std::move(facts),
                            jsonLayoutFor(m_options.jsonPretty, m_standardOutputTerminal));
}

ExitStatus CliRunner::run(const QString& defaultDevice) {
    ExitStatus status = ExitStatus::Done;
    // Asked for even when the port never opens and no round starts.
    m_repeat.asked = m_options.repeat ? m_options.repeat->rounds : 0;
    if (m_options.command == Command::RulesFrom) {
        try {
            status = rulesFrom();
        } catch (...) {
            status = failure();
        }
        return status == ExitStatus::Done ? writeOutputs() : status;
    }
    status = readInputs();
    if (status != ExitStatus::Done) {
        return status;
    }
    if (m_options.command == Command::Ports) {
        status = listPorts();
    } else if (m_options.command == Command::Decoders) {
        status = listDecoders();
    } else if (!talksToProbe(m_options)) {
        try {
            status = show();
        } catch (...) {
            status = failure();
        }
    } else {
        status = talkToProbe(defaultDevice);
    }
    return concluded(status);
}

// What the command reads before it starts: its rules, its reference, its decoders, and the
// trace's place checked against its outputs.
ExitStatus CliRunner::readInputs() {
    if (m_options.rules) {
        const ExitStatus status = readRules();
        if (status != ExitStatus::Done) {
            return status;
        }
    }
    // The reference is read first: a check that cannot be made does not touch the probe.
    if (m_options.check) {
        try {
            m_reference = readReference(m_options.check->reference, m_options.check->map);
        } catch (...) {
            return failure();
        }
    }
    if (!m_options.outputs.decode.empty()) {
        const ExitStatus status = checkDecoders();
        if (status != ExitStatus::Done) {
            return status;
        }
    }
    if (talksToProbe(m_options)) {
        m_traceFile = QFile::encodeName(ui::traceFilePath()).toStdString();
        if (const std::string clash = traceClash(); !clash.empty()) {
            say(clash);
            return ExitStatus::Usage;
        }
    }
    return ExitStatus::Done;
}

// The command's status once it ran: its trace, its outputs, an interruption, a decoder's
// failure and the check's answer.
ExitStatus CliRunner::concluded(ExitStatus status) {
    // The port is closed by now, so the trace is written (or not) before any output: it is the
    // record of what crossed the line, and an output without it would be a failure reported
    // as a success. A command whose trace is lost fails and writes none.
    // The rounds of download --repeat wrote their outputs as they ended: a lost trace still
    // fails the command.
    if (m_traceNotWritten && (status == ExitStatus::Done || m_options.repeat)) {
        status = ExitStatus::CannotOpen;
    }
    // Outputs are said to be written only when they were (a signal during a long dump's reading
    // leaves them all unwritten); the rounds of --repeat wrote theirs as they ended.
    bool written = m_options.repeat && status == ExitStatus::Done;
    if (status == ExitStatus::Done && files::interruption() == 0) {
        status = writeOutputs();
        written = status == ExitStatus::Done;
    }
    if (files::interruption() != 0) {
        return interrupted(written);
    }
    // A decoder that failed while running leaves the capture's other outputs written: the
    // capture itself is sound, and the probe may hold it no longer.
    if (status == ExitStatus::Done && m_decodeFailed) {
        status = ExitStatus::BadReply;
    }
    // A difference is the check's answer, not a failure: every output is written first.
    if (status == ExitStatus::Done && m_differs) {
        status = ExitStatus::Differs;
    }
    return status;
}

ExitStatus CliRunner::failure() {
    try {
        throw;
    } catch (const probe::PortError& e) { // a device that went away (DeviceGone) included
        sayFailure(e.what());
        return ExitStatus::CannotOpen;
    } catch (const probe::ReplyError& e) {
        // The text names the command, where in its reply and why.
        sayFailure(e.what());
        return ExitStatus::BadReply;
    } catch (const capture::CaptureFileDamaged& e) {
        sayFailure(e.what());
        return ExitStatus::BadReply;
    } catch (const capture::CaptureFileUnreadable& e) {
        sayFailure(e.what());
        return ExitStatus::CannotOpen;
    } catch (const FileError& e) {
        sayFailure(e.what());
        return ExitStatus::CannotOpen;
    } catch (const TrimRefused& e) {
        sayFailure(e.what());
        return ExitStatus::BadReply;
    } catch (const AlignmentRefused& e) {
        sayFailure(e.what());
        return ExitStatus::Usage;
    } catch (const ReferenceUsageError& e) {
        sayFailure(e.what());
        return ExitStatus::Usage;
    }
}

void CliRunner::say(const std::string& text, bool prefixed) {
    m_said = text;
    if (m_round > 0) {
        m_err << kPrefix << "ronda " << m_round << ": " << text << '\n';
    } else {
        m_err << (prefixed ? kPrefix : "") << text << '\n';
    }
}

void CliRunner::sayFailure(const std::string& text, bool prefixed) {
    // The link tells a device that goes away as it goes; the command that finds it gone then
    // fails with the same words, said once.
    if (text != m_said) {
        say(text, prefixed);
    }
    m_failure = text;
}

ExitStatus CliRunner::talkToProbe(const QString& defaultDevice) {
    probe::ProbeLink link;
    link.setTraceFileName(QFile::decodeName(QByteArray::fromStdString(m_traceFile)));
    link.setTimeoutMs(m_options.timeoutMs);
    link.setReplyLimitMs(m_options.replyLimitMs);
    QObject::connect(&link, &probe::ProbeLink::portError,
                     [this](const QString& message) { say(message.toStdString()); });
    QObject::connect(&link, &probe::ProbeLink::portLost,
                     [this, &link] { m_lostDevice = link.device().toStdString(); });
    QObject::connect(&link, &probe::ProbeLink::traceNotWritten, [this](const QString& message) {
        m_err << kPrefix << message.toStdString() << '\n';
        m_traceNotWritten = true;
    });
    // Said before the no-hardware line that follows it, as the window's log does.
    QObject::connect(&link, &probe::ProbeLink::waitOverrun,
                     [this](const QString& message) { say(message.toStdString(), false); });
    QObject::connect(&link, &probe::ProbeLink::oversizeFrameDropped, [this] {
        say("La sonda envió una línea de más de " +
            std::to_string(probe::ReplyFramer::kMaxFrameLength) + " caracteres; descartada");
    });
    QObject::connect(&link, &probe::ProbeLink::waitStarted, [this] {
        // A signal that came just before the wait began.
        if (files::interruption() != 0) {
            interrupt();
        }
    });
    ExitStatus status = ExitStatus::Done;
    m_link = &link;
    try {
        link.open(m_options.port ? QString::fromLocal8Bit(*m_options.port) : defaultDevice);
        m_device = link.device().toStdString();
        probe::ProbeCommands commands(link);
        if (m_options.rules && !m_options.rules->junit.empty()) {
            askFirmware(commands);
        }
        status = runCommand(commands);
    } catch (...) {
        status = failure();
    }
    m_link = nullptr;
    if (files::interruption() != 0) {
        link.setTraceEnding("[interrumpido por " + interruptionName() + "]");
    }
    link.close(); // writes the trace, told by traceNotWritten when it cannot be
    return status;
}

ExitStatus CliRunner::writeOutputs() {
    std::vector<files::Output> outputs = std::move(m_outputs);
    if (!m_printed.empty()) {
        outputs.push_back(outputTo(kStandardOutputName, std::move(m_printed)));
    }
    // The document lists the files as written: it is printed once they are all in place.
    for (files::Output& output : outputs) {
        output.afterFiles = m_options.json && output.descriptor >= 0;
    }
    try {
        files::writeFiles(outputs);
    } catch (const files::WriteError& e) {
        if (files::interruption() != 0) {
            return interruptedStatus();
        }
        sayFailure(writeErrorText(e));
        return ExitStatus::CannotOpen;
    }
    return ExitStatus::Done;
}

ExitStatus CliRunner::show() {
    if (m_options.command == Command::Compare && isDumpFile(m_options.captureFile)) {
        return compareDump();
    }
    if (m_options.command == Command::Check && isDumpFile(m_options.captureFile)) {
        return checkDump();
    }
    const capture::SavedCapture saved = capture::readSavedCapture(
        QFile::decodeName(QByteArray::fromStdString(m_options.captureFile)));
    makeOutputs(saved.channels, m_options.outputs, saved.marks);
    return ExitStatus::Done;
}

// Every output is made before the first is written, so one that cannot be made (a missing
// background for the diagram) leaves every file as it was.
void CliRunner::makeOutputs(const capture::Channels& captured, const DownloadOutputs& outputs,
                            const capture::CaptureMarks& fileMarks) {
    // A capture file's marks move with its edges when the trim adjusts the origin; --mark's
    // are times of the outputs as they are written.
    std::int64_t movedTicks = 0;
    // Every output shows the capture as trimmed, or none is written.
    capture::Channels channels = captured;
    if (m_options.trim) {
        const capture::TrimOutcome trim = capture::trimCapture(channels, *m_options.trim);
        if (!trim.applied) {
            throw TrimRefused(trim.error);
        }
        movedTicks = trim.movedTicks;
    }
    capture::CaptureMarks marks = capture::marksMovedBy(fileMarks, movedTicks);
    marks.insert(marks.end(), m_options.marks.begin(), m_options.marks.end());
    std::vector<files::Output> made;
    const auto make = [&made](const std::string& file, const auto& bytes) {
        if (!file.empty()) {
            made.push_back(outputTo(file, bytes()));
        }
    };
    // The capture is decoded before the check and the rules, whose reports end with what the
    // decoders read.
    std::optional<decode::Decoded>& decoded = m_decoded;
    decoded.reset();
    if (!outputs.decode.empty()) {
        decoded = decodeChannels(channels);
    }
    // The check and the rules are made first, so their first failures can be marked in the
    // outputs. What goes to standard output when no output file is "-" (the command line allows
    // one at most, --stats counted as one): the check's lines, the rules', then the statistics.
    std::string printed;
    std::optional<compare::Comparison> comparison;
    if (m_options.check) {
        comparison = check(channels, made, printed);
    }
    if (m_options.rules) {
        m_verdicts = judge(channels, made, printed);
    }
    if (m_options.markFailures) {
        marks = withFailureMarks(std::move(marks), comparison ? &*comparison : nullptr, m_rules,
                                 m_verdicts ? &*m_verdicts : nullptr);
    } else {
        marks = capture::marksInTimeOrder(std::move(marks));
    }
    // With no output asked for, the values report is printed; a check prints its own lines, and
    // --json its document.
    const bool printsValues =
        !outputs.any() && !m_options.check && !m_options.rules && !m_options.json;
    for (const reports::CaptureExport& output : reports::captureExports()) {
        // The diagram is drawn below, at its scale.
        if (output.write != nullptr) {
            const bool values = &output == &reports::captureExport("--report");
            const bool toStandardOutput = printsValues && values;
            make(toStandardOutput ? std::string(kStandardOutputName) : outputs.file(output), [&] {
                std::string text = output.write(channels, marks);
                // The values report ends with a section per decoder.
                if (values && decoded) {
                    text += linesText(decode::decodedReport(*decoded, outputs.decode));
                }
                return text;
            });
        }
    }
    make(outputs.decodedCsv, [&] { return decode::decodedCsv(*decoded); });
    make(outputs.file("--png"), [&] {
        const DiagramPng diagram = renderDiagramPngInLibrary(channels, outputs.scaleIndex);
        if (diagram.limited) {
            say("El diagrama mide " + std::to_string(diagram.pictureWidth) +
                " píxeles de ancho, más de los " + std::to_string(diagram.wholeWidthBound) +
                " que se escriben enteros; el PNG tiene solo sus primeras " +
                std::to_string(kPngVisibleWidth) + " columnas");
        }
        return diagram.png.toStdString();
    });
    if (m_options.repeat) {
        // Repeated downloads print how the rounds went once they are all done: the summary, or
        // the JSON document of every round.
        m_figures = capture::captureFigures(channels);
        if (m_options.json) {
            m_channels = std::make_shared<const capture::Channels>(channels);
            printed.clear();
        }
    } else if (m_options.json) {
        QJsonObject facts = captureFacts(channels, comparison, marks);
        if (m_verdicts) {
            facts.insert(QStringLiteral("rules"),
                         rulesJson(m_options.rules->file, m_rules, *m_verdicts));
        }
        if (decoded) {
            facts.insert(QStringLiteral("decoded"), decodedJson(*decoded, outputs.decode));
        }
        printed = documentText(m_options.command, facts);
    } else if (outputs.stats) {
        printed += linesText(reports::statisticsLines(channels));
    }
    const bool standardOutputTaken = std::any_of(
        made.begin(), made.end(), [](const files::Output& o) { return o.descriptor >= 0; });
    if (!printed.empty() && !standardOutputTaken) {
        made.push_back(outputTo(kStandardOutputName, std::move(printed)));
    }
    for (files::Output& output : made) {
        m_outputs.push_back(std::move(output));
    }
}

QJsonObject CliRunner::captureFacts(const capture::Channels& channels,
                                    const std::optional<compare::Comparison>& comparison,
                                    const capture::CaptureMarks& marks) const {
    CaptureFacts facts;
    facts.marks = marks;
    if (!m_options.captureFile.empty()) {
        facts.captureFile = m_options.captureFile;
    }
    facts.statistics = m_options.outputs.stats;
    if (comparison) {
        facts.comparison =
            comparisonJson(*comparison, m_options.check->reference, facts.captureFile);
    }
    facts.files = outputFiles(m_options);
    return captureJson(channels, facts);
}

ExitStatus CliRunner::compareDump() {
    if (m_options.outputs.any() || m_options.trim || m_options.json) {
        throw ReferenceUsageError(
            "con una CAPTURA VCD compare solo escribe la comparación (--report, --csv): "
            "--vcd, --png, --save, --stats, --json y el recorte necesitan un fichero de captura");
    }
    const ReferenceTimeline current = readCurrentDump(m_options.captureFile, m_options.check->map);
    std::vector<files::Output> made;
    std::string printed;
    checkSide(current.side, current.notes, made, printed);
    made.push_back(outputTo(kStandardOutputName, std::move(printed)));
    for (files::Output& output : made) {
        m_outputs.push_back(std::move(output));
    }
    return ExitStatus::Done;
}

compare::Comparison CliRunner::check(const capture::Channels& channels,
                                     std::vector<files::Output>& made, std::string& printed) {
    return checkSide(compare::captureSide(channels), {}, made, printed);
}

compare::Comparison CliRunner::checkSide(const compare::CaptureSide& current,
                                         const std::vector<std::string>& currentNotes,
                                         std::vector<files::Output>& made, std::string& printed) {
    const CheckOptions& asked = *m_options.check;
    compare::Comparison comparison =
        compare::compareSides(m_reference.side, current, asked.settings);
    if (const std::string refused = reports::alignmentRefusal(comparison); !refused.empty()) {
        throw AlignmentRefused(refused);
    }
    m_differs = !comparison.same();
    if (m_options.repeat) {
        m_comparison = comparison;
    }
    std::vector<std::string> headingLines =
        reports::comparisonHeading(asked.reference, m_options.captureFile);
    headingLines.insert(headingLines.end(), currentNotes.begin(), currentNotes.end());
    headingLines.insert(headingLines.begin() + 1, m_reference.notes.begin(),
                        m_reference.notes.end());
    const std::string heading = linesText(headingLines);
    if (!asked.report.empty()) {
        std::vector<std::string> lines = reports::comparisonReport(comparison);
        if (m_decoded) {
            const std::vector<std::string> section =
                decode::decodedReport(*m_decoded, m_options.outputs.decode);
            lines.insert(lines.end(), section.begin(), section.end());
        }
        made.push_back(outputTo(asked.report, heading + linesText(lines)));
    }
    if (!asked.csv.empty()) {
        made.push_back(outputTo(asked.csv, reports::comparisonCsv(comparison)));
    }
    std::vector<std::string> lines = reports::comparisonReport(comparison, kPrintedDifferences);
    if (comparison.differences.size() > kPrintedDifferences &&
        m_options.command == Command::Compare) {
        lines.back() += " (--report FICHERO o --csv FICHERO las escriben todas)";
    }
    printed += heading + linesText(lines);
    return comparison;
}

} // namespace cli
