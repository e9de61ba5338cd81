// Timing rules in CliRunner: check, download --rules and rules-from.
#include "cli/cli_runner.h"

#include "capture/capture_io.h"
#include "cli/dump_file.h"
#include "cli/json_document.h"
#include "cli/junit_report.h"
#include "cli/output_file.h"
#include "cli/reference_file.h"
#include "cli/rules_json.h"
#include "cli/run_to_end.h"
#include "decode/decoded_text.h"
#include "probe/probe_commands.h"
#include "rules/rules_file.h"
#include "rules/rules_from.h"
#include "rules/verdict_text.h"

#include <QFile>
#include <QJsonArray>

#include <algorithm>
#include <string>
#include <vector>

namespace cli {

namespace {

// Every line gets its newline, the last one too, and no lines give an empty text, so results can
// be joined with + without a separator or a test.
std::string linesOf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + '\n';
    }
    return text;
}

} // namespace

// Needs m_options.rules set, which readInputs tests first. An error is said and returned, not
// thrown, because readInputs calls this outside its try blocks. m_rules is filled only on success.
ExitStatus CliRunner::readRules() {
    const std::string& path = m_options.rules->file;
    const rules::RulesFile file = rules::readRulesFile(path);
    if (file.error) {
        sayFailure(rules::errorText(path, *file.error));
        // Follows the split failure() makes for captures: a file that cannot be read is
        // CannotOpen, and one read but not accepted is BadReply.
        return file.error->kind == rules::RulesError::Kind::Unreadable ? ExitStatus::CannotOpen
                                                                       : ExitStatus::BadReply;
    }
    m_rules = file.rules;
    return ExitStatus::Done;
}

// talkToProbe calls this before the command runs, and only when a JUnit report is asked for, since
// junitProperties is what uses the version. An error raised here ends up in talkToProbe's catch,
// so the command does not start.
void CliRunner::askFirmware(probe::ProbeCommands& commands) {
    const std::optional<probe::IdentifyResult> reply =
        runToEnd<probe::IdentifyResult>([&commands](const auto& done) { commands.identify(done); });
    if (reply->error) {
        reply->error->raise();
    }
    // A probe that does not say its version still gets its capture judged; the download that
    // follows tells whether it answers at all.
    if (reply->wait == probe::WaitResult::Done && reply->version) {
        m_firmware = *reply->version;
    }
}

// Needs m_device when there is no capture file, so it must run after talkToProbe has opened the
// port. An unknown firmware leaves its property out instead of writing it empty.
std::vector<std::pair<std::string, std::string>> CliRunner::junitProperties() const {
    std::vector<std::pair<std::string, std::string>> properties;
    if (m_options.captureFile.empty()) {
        properties.emplace_back("port", m_device);
    } else {
        properties.emplace_back("capture_file", m_options.captureFile);
    }
    if (!m_firmware.empty()) {
        properties.emplace_back("firmware", m_firmware);
    }
    properties.emplace_back("rules_file", m_options.rules->file);
    return properties;
}

// Must run after makeOutputs has set m_decoded, which judgeSignals adds to the report. A capture
// has no notes, hence the empty list.
std::vector<rules::RuleVerdict> CliRunner::judge(const capture::Channels& channels,
                                                 std::vector<files::Output>& made,
                                                 std::string& printed) {
    return judgeSignals(rules::signalsOf(rules::timelinesOf(channels)), {}, made, printed);
}

// Shared by captures and VCD dumps once both are reduced to signals. Nothing is written here:
// files are appended to made and the lines for standard output to printed, and the caller passes
// them on to m_outputs.
std::vector<rules::RuleVerdict> CliRunner::judgeSignals(const rules::CaptureSignals& judged,
                                                        const std::vector<std::string>& notes,
                                                        std::vector<files::Output>& made,
                                                        std::string& printed) {
    const RulesOptions& asked = *m_options.rules;
    std::vector<rules::RuleVerdict> verdicts = rules::judgeRules(m_rules, judged);
    // With 3 rules and 2 passed, 2 != 3 sets m_differs, which concluded() turns into the Differs
    // status once the outputs are written. It is never cleared here: checkSide may have set it
    // just before for the same capture, and rules that pass must not hide that difference.
    if (rules::passedCount(verdicts) != static_cast<int>(verdicts.size())) {
        m_differs = true;
    }
    const std::string heading =
        "Reglas de " + asked.file + " sobre " +
        (m_options.captureFile.empty() ? std::string("la captura descargada")
                                       : m_options.captureFile) +
        '\n' + linesOf(notes);
    if (!asked.report.empty()) {
        std::vector<std::string> lines =
            rules::rulesReportLines(m_rules, verdicts, 0, judged.clock);
        // check's report also ends with a section per decoder.
        if (m_decoded) {
            const std::vector<std::string> section =
                decode::decodedReport(*m_decoded, m_options.outputs.decode);
            lines.insert(lines.end(), section.begin(), section.end());
        }
        made.push_back(outputTo(asked.report, heading + linesOf(lines)));
    }
    // With --repeat, each round would make a report under the same name, so addRoundsJunit makes a
    // single one for all the rounds instead.
    if (!asked.junit.empty() && !m_options.repeat) {
        const std::string name =
            m_options.captureFile.empty() ? std::string("captura") : m_options.captureFile;
        made.push_back(
            outputTo(asked.junit,
                     junitReport(m_rules, {{name, verdicts, junitProperties()}}, judged.clock)));
    }
    // Appended, not assigned, because a check's lines may already be in printed. The heading goes
    // only to the report file; the notes go to both.
    printed += linesOf(notes) + linesOf(rules::rulesReportLines(
                                    m_rules, verdicts, rules::kPrintedViolations, judged.clock));
    return verdicts;
}

// Gives one line per rule, in the order of m_rules. The same index walks the rules and their
// summaries, so the two must keep the same order and length.
std::string CliRunner::roundRulesText() const {
    if (!m_options.rules) {
        return {};
    }
    const std::vector<rules::RoundsVerdict> summary =
        rules::acrossRounds(m_rules.size(), m_judgedRounds);
    std::string text;
    for (std::size_t i = 0; i < m_rules.size(); ++i) {
        text += rules::roundsLine(m_rules[i], summary[i]) + '\n';
    }
    return text;
}

// Returns false only after saying a clash with the trace file; having no JUnit report to make
// counts as success. The report is queued in m_outputs, not written here.
bool CliRunner::addRoundsJunit() {
    if (!m_options.rules || m_options.rules->junit.empty()) {
        return true;
    }
    // Written after the rounds: a link made meanwhile at its name is caught as a round's are.
    if (const std::string clash = filesClashWithTrace(onceOutputFiles(m_options)); !clash.empty()) {
        sayFailure(clash);
        return false;
    }
    std::vector<JudgedCapture> captures;
    // Each case is named by the round's own number and not by its position: if only rounds 1 and 3
    // were judged, the names are "ronda 1" and "ronda 3".
    for (const rules::JudgedRound& round : m_judgedRounds) {
        captures.push_back(
            {"ronda " + std::to_string(round.round), round.verdicts, junitProperties()});
    }
    m_outputs.push_back(outputTo(m_options.rules->junit, junitReport(m_rules, captures)));
    return true;
}

// show() sends a check of a VCD file here, bypassing makeOutputs. No Channels are built, so the
// options that need them are refused before the dump is read; failure() turns the exception into
// the Usage status.
ExitStatus CliRunner::checkDump() {
    if (m_options.outputs.any() || m_options.trim || m_options.check ||
        !m_options.outputs.decode.empty() || m_options.markFailures) {
        throw ReferenceUsageError(
            "con una CAPTURA VCD check solo escribe los veredictos (--report, --junit, --json): "
            "--csv, --vcd, --png, --save, --stats, --expect, --decode, --mark-failures y el "
            "recorte necesitan un fichero de captura");
    }
    const JudgedDump dump = readJudgedDump(m_options.captureFile, m_options.captureMap);
    std::vector<files::Output> made;
    std::string printed;
    const std::vector<rules::RuleVerdict> verdicts =
        judgeSignals(dump.judged, dump.notes, made, printed);
    // The document replaces the verdict lines instead of following them, so that standard output
    // holds nothing but JSON.
    if (m_options.json) {
        printed = documentText(Command::Check, dumpFacts(dump, verdicts));
    }
    // A --report of "-" is what standard output gets, as for a capture file.
    const bool standardOutputTaken = std::any_of(
        made.begin(), made.end(), [](const files::Output& o) { return o.descriptor >= 0; });
    // A descriptor of 0 or more marks an output that goes to standard output. With --report - the
    // report is already there, so printed is dropped, even when it holds the JSON document.
    if (!standardOutputTaken) {
        made.push_back(outputTo(kStandardOutputName, std::move(printed)));
    }
    for (files::Output& output : made) {
        m_outputs.push_back(std::move(output));
    }
    return ExitStatus::Done;
}

// Channels is null and marks is empty because a dump gives neither here.
QJsonObject CliRunner::dumpFacts(const JudgedDump& dump,
                                 const std::vector<rules::RuleVerdict>& verdicts) const {
    QJsonArray signalNames;
    // A signal without a name becomes null instead of being skipped, so positions hold: "clk", no
    // name, "tx" gives ["clk", null, "tx"].
    for (const std::optional<std::string>& name : dump.signalNames) {
        signalNames.append(name ? QJsonValue(utf8Text(*name)) : QJsonValue(QJsonValue::Null));
    }
    QJsonArray files;
    // These are the files asked for, listed before they are written; writeOutputs holds the
    // document back until they are in place.
    for (const NamedFile& file : outputFiles(m_options)) {
        files.append(QJsonObject{{QStringLiteral("option"), utf8Text(file.option)},
                                 {QStringLiteral("file"), utf8Text(file.name)}});
    }
    return {{QStringLiteral("capture_file"), utf8Text(m_options.captureFile)},
            {QStringLiteral("channels"), QJsonValue(QJsonValue::Null)},
            {QStringLiteral("marks"), QJsonArray()},
            {QStringLiteral("files"), files},
            {QStringLiteral("dump"), QJsonObject{{QStringLiteral("signals"), signalNames},
                                                 {QStringLiteral("timescale_fs"),
                                                  static_cast<qint64>(dump.judged.clock.unitFs)}}},
            {QStringLiteral("rules"),
             rulesJson(m_options.rules->file, m_rules, verdicts, dump.judged.clock)}};
}

// run() calls this without readInputs or concluded(), so no rules or reference are loaded. The
// text is left in m_printed, which writeOutputs sends to standard output; a capture that cannot be
// read throws to run()'s catch.
ExitStatus CliRunner::rulesFrom() {
    const capture::Channels channels = capture::readCaptureFile(
        QFile::decodeName(QByteArray::fromStdString(m_options.captureFile)));
    m_printed = rules::rulesFromCapture(channels, m_options.margin);
    return ExitStatus::Done;
}

} // namespace cli
