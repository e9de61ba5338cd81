#pragma once

#include "capture/round_spread.h"
#include "cli/exit_status.h"
#include "compare/comparison.h"
#include "rules/judging.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cli {

// One round of download --repeat as it ended.
struct RoundResult {
    int number = 0; // from 1
    // Differs when its capture differs from the reference; else as a single download's.
    ExitStatus status = ExitStatus::Done;
    // Why it failed, as told on standard error (UTF-8); empty when it did not.
    std::string message;
    // Its capture was taken and every one of its outputs written.
    bool written = false;
    // When written: the figures of its capture, as trimmed, and with --expect its comparison.
    std::optional<capture::CaptureFigures> figures;
    std::optional<compare::Comparison> comparison;
    // When written under --json: its capture as trimmed, for the document of every round.
    // Held apart from the result, so a round whose part of the document is made lets it go.
    std::shared_ptr<const capture::Channels> channels;
    // When written, with --rules: the verdicts of its capture, in the rules' order.
    std::optional<std::vector<rules::RuleVerdict>> verdicts;
};

// The rounds of one download --repeat and what they show together.
struct RepeatResults {
    int asked = 0;
    // In order; fewer than asked when a round failed without --keep-going.
    std::vector<RoundResult> rounds;
    // Per channel, over the rounds that were written.
    capture::RoundSpreads spreads{};

    int written() const {
        int count = 0;
        for (const RoundResult& round : rounds) {
            count += round.written ? 1 : 0;
        }
        return count;
    }
    // Written, and alike the reference when there was one.
    int passed() const {
        int count = 0;
        for (const RoundResult& round : rounds) {
            count += round.written && round.status == ExitStatus::Done ? 1 : 0;
        }
        return count;
    }
};

} // namespace cli
