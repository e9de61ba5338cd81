// download --repeat: the rounds of CliRunner, one capture after another on one open port.
#include "cli/cli_runner.h"

#include "cli/json_document.h"
#include "cli/output_file.h"
#include "cli/rounds_document.h"
#include "cli/rounds_json.h"
#include "cli/run_to_end.h"
#include "files/interruption.h"
#include "probe/probe_commands.h"
#include "reports/round_spread_text.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace cli {

namespace {

// The worse of two statuses: the higher exit code, so 4 (a port or file) over 3 (a reply)
// over 1 (no answer, or a difference) over 0.
ExitStatus worse(ExitStatus a, ExitStatus b) {
    return exitCode(b) > exitCode(a) ? b : a;
}

std::string roundsText(int count) {
    return std::to_string(count) + (count == 1 ? " ronda" : " rondas");
}

// How the rounds went: asked, written, failed (by number) and never started; with a check, how
// many were alike the reference.
std::string summaryText(const RepeatResults& results, bool checked) {
    std::vector<int> failed;
    for (const RoundResult& round : results.rounds) {
        if (!round.written) {
            failed.push_back(round.number);
        }
    }
    std::string text = "Rondas: " + std::to_string(results.asked) + " pedidas, " +
                       std::to_string(results.written()) + " con captura";
    if (!failed.empty()) {
        text += ", " + std::to_string(failed.size()) +
                (failed.size() == 1 ? " fallida (ronda " : " fallidas (rondas ");
        for (const int number : failed) {
            text += (number == failed.front() ? "" : ", ") + std::to_string(number);
        }
        text += ')';
    }
    const int notStarted = results.asked - static_cast<int>(results.rounds.size());
    if (notStarted > 0) {
        text += ", " + std::to_string(notStarted) + " sin hacer";
    }
    text += '\n';
    if (checked) {
        text += "Rondas sin diferencias: " + std::to_string(results.passed()) + " de " +
                roundsText(results.asked) + '\n';
    }
    return text;
}

} // namespace

ExitStatus CliRunner::downloadRounds(probe::ProbeCommands& commands) {
    const RepeatOptions& repeat = *m_options.repeat;
    if (m_options.json && !startRoundsDocument()) {
        return ExitStatus::CannotOpen;
    }
    ExitStatus status = ExitStatus::Done;
    for (int round = 1; round <= repeat.rounds; ++round) {
        downloadRound(commands, round);
        RoundResult& ended = m_repeat.rounds.back();
        status = worse(status, ended.status);
        addToRoundsDocument(ended);
        if ((!ended.written && !repeat.keepGoing) || files::interruption() != 0) {
            break;
        }
    }
    m_round = 0;

    std::vector<capture::RoundFigures> figures;
    for (const RoundResult& round : m_repeat.rounds) {
        if (round.figures) {
            figures.push_back({round.number, *round.figures});
        }
    }
    m_repeat.spreads = capture::spreadOverRounds(figures);
    if (m_options.json) {
        return printRoundsDocument(status);
    }
    if (m_options.check || m_options.rules || m_options.outputs.stats) {
        std::string printed = summaryText(m_repeat, m_options.check.has_value());
        if (m_options.outputs.stats) {
            for (const std::string& line : reports::roundSpreadLines(m_repeat.spreads)) {
                printed += line + '\n';
            }
        }
        printed += roundRulesText();
        m_outputs.clear();
        if (!addRoundsJunit()) {
            return worse(status, ExitStatus::Usage);
        }
        m_printed = std::move(printed);
        status = worse(status, writeOutputs());
    }
    return status;
}

void CliRunner::downloadRound(probe::ProbeCommands& commands, int round) {
    m_round = round;
    m_failure.clear();
    m_said.clear();
    m_figures.reset();
    m_comparison.reset();
    m_channels.reset();
    m_verdicts.reset();
    m_differs = false;
    m_outputs.clear();
    m_printed.clear();
    if (m_progress) {
        m_err << "quonstrel-cli: ronda " << round << " de " << m_options.repeat->rounds << '\n';
    }
    RoundResult result;
    result.number = round;
    try {
        result.status = roundCapture(commands, round);
    } catch (...) {
        result.status = failure();
    }
    // A link made at one of the round's names since the start may lead onto an input: the
    // files' rule is checked again as the round writes, and a clash writes none of them.
    if (result.status == ExitStatus::Done && files::interruption() != 0) {
        result.status = interruptedStatus();
    }
    if (result.status == ExitStatus::Done) {
        const std::string clash = filesClashWithTrace(roundOutputFiles(m_options, round));
        if (!clash.empty()) {
            sayFailure(clash);
            result.status = ExitStatus::Usage;
        }
    }
    if (result.status == ExitStatus::Done) {
        // What the round prints goes under its number, the rounds one after another.
        for (files::Output& output : m_outputs) {
            if (output.descriptor >= 0) {
                output.bytes.insert(0, "Ronda " + std::to_string(round) + '\n');
            }
        }
        result.status = writeOutputs();
        result.written = result.status == ExitStatus::Done;
    }
    if (result.written) {
        result.figures = std::move(m_figures);
        result.comparison = std::move(m_comparison);
        result.channels = std::move(m_channels);
        if (m_verdicts) {
            result.verdicts = m_verdicts;
            m_judgedRounds.push_back({round, std::move(*m_verdicts)});
        }
        if (m_differs) {
            result.status = ExitStatus::Differs;
        }
    }
    result.message = m_failure;
    m_differs = false;
    m_repeat.rounds.push_back(std::move(result));
}

ExitStatus CliRunner::roundCapture(probe::ProbeCommands& commands, int round) {
    const RepeatOptions& repeat = *m_options.repeat;
    if (repeat.reset) {
        const auto reset = runToEnd<probe::CommandOutcome>(
            [&commands](const auto& done) { commands.reset(done); });
        if (reset->error) {
            reset->error->raise();
        }
        if (reset->wait != probe::WaitResult::Done) {
            return noAnswer();
        }
    }
    if (repeat.intervalMs > 0) {
        pause(repeat.intervalMs);
    }
    if (files::interruption() != 0) {
        return interruptedStatus(); // no command is sent once the tool is told to end
    }
    return download(commands, roundOutputs(m_options.outputs, round));
}

bool CliRunner::startRoundsDocument() {
    // Each round's part of the document is put aside as the round ends, and its capture let go,
    // so memory stays the same over any number of rounds.
    RoundsFacts facts;
    facts.statistics = m_options.outputs.stats;
    if (m_options.check) {
        facts.reference = m_options.check->reference;
    }
    facts.files = outputFiles(m_options);
    facts.marks = m_options.marks;
    facts.markFailures = m_options.markFailures;
    if (m_options.rules) {
        facts.rulesFile = m_options.rules->file;
        facts.rules = &m_rules;
        facts.judgedRounds = &m_judgedRounds;
    }
    try {
        m_document.emplace(std::move(facts),
                           jsonLayoutFor(m_options.jsonPretty, m_standardOutputTerminal));
    } catch (const files::WriteError& e) {
        sayFailure(writeErrorText(e));
        return false;
    }
    return true;
}

void CliRunner::addToRoundsDocument(RoundResult& ended) {
    if (m_document && !m_documentLost) {
        try {
            m_document->add(ended);
        } catch (const files::WriteError& e) {
            say(writeErrorText(e));
            m_documentLost = true;
        }
    }
    ended.channels.reset();
    ended.comparison.reset();
    ended.verdicts.reset(); // the rules over the rounds and --junit read m_judgedRounds
}

ExitStatus CliRunner::printRoundsDocument(ExitStatus status) {
    // The document is the answer of rounds that all ran: with --keep-going, whatever each found;
    // without it a round that failed ended the command, which prints none.
    if (files::interruption() != 0) {
        return interruptedStatus();
    }
    const bool failed = m_repeat.written() < static_cast<int>(m_repeat.rounds.size());
    if (failed && !m_options.repeat->keepGoing) {
        return status;
    }
    m_outputs.clear();
    m_printed.clear();
    if (m_documentLost) {
        return worse(status, ExitStatus::CannotOpen);
    }
    // The document goes out only once the files beside it (--junit) are in place.
    if (!addRoundsJunit()) {
        return worse(status, ExitStatus::Usage);
    }
    if (!m_outputs.empty()) {
        const ExitStatus written = writeOutputs();
        if (written != ExitStatus::Done) {
            return worse(status, written);
        }
    }
    if (files::interruption() != 0) {
        return interruptedStatus();
    }
    try {
        m_document->print(m_repeat, STDOUT_FILENO, "la salida estándar");
    } catch (const files::WriteError& e) {
        sayFailure(writeErrorText(e));
        return worse(status, ExitStatus::CannotOpen);
    }
    return status;
}

} // namespace cli
