#pragma once

#include "rules/judging.h"
#include "rules/rule.h"

#include <optional>
#include <string>
#include <vector>

// Timing rules over the rounds of a repeated download: how many rounds each rule passed, and
// its worst instance over all of them.
namespace rules {

struct RoundsVerdict {
    int rounds = 0; // rounds with a capture judged
    int roundsPassed = 0;
    std::optional<Instance> worst;
    int worstRound = 0; // from 1; 0 without a worst instance
};

// rounds: each judged round's verdicts (round number from 1, verdicts in rule order).
struct JudgedRound {
    int round = 0;
    std::vector<RuleVerdict> verdicts;
};

std::vector<RoundsVerdict> acrossRounds(std::size_t ruleCount,
                                        const std::vector<JudgedRound>& rounds);

// "CUMPLE periodo PWM: 5 de 5 rondas cumplidas, peor 20.1 ms en la ronda 3 a 1.234 s"
std::string roundsLine(const Rule& rule, const RoundsVerdict& verdict);

} // namespace rules
