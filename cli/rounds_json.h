#pragma once

#include "capture/capture_marks.h"
#include "cli/command_files.h"
#include "cli/round_results.h"
#include "rules/round_verdicts.h"
#include "rules/rule.h"

#include <QJsonObject>

#include <optional>
#include <string>
#include <vector>

// The facts of download --repeat, for --json (docs/json.md).
namespace cli {

struct RoundsFacts {
    bool statistics = false;              // --stats
    std::optional<std::string> reference; // --expect's reference capture file
    std::vector<NamedFile> files;         // the files each round writes, {n} not yet replaced
    capture::CaptureMarks marks;          // --mark's, in every round's capture
    bool markFailures = false;            // --mark-failures: each round's first difference too
    // --rules: the rules file and its rules, each round's verdicts in "rules".
    std::optional<std::string> rulesFile;
    const std::vector<rules::Rule>* rules = nullptr;
    // With those: every judged round so far, for each rule over the rounds in across_rounds.
    const std::vector<rules::JudgedRound>* judgedRounds = nullptr;
};

// {"rounds": one object per round that ran, "across_rounds": how they went together}. A round
// object holds its number, status and message, and the keys of a download's document for its
// capture; across_rounds the rounds asked, captured, failed and passed and, with statistics,
// each channel's spread over the rounds.
QJsonObject roundsJson(const RepeatResults& results, const RoundsFacts& facts);

// The parts of that document: one round's object, and across_rounds.
QJsonObject roundJson(const RoundResult& round, const RoundsFacts& facts);
QJsonObject acrossRoundsJson(const RepeatResults& results, const RoundsFacts& facts);

} // namespace cli
