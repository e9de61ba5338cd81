#pragma once

#include "rules/judging.h"
#include "rules/rule.h"

#include <cstddef>
#include <string>
#include <vector>

// The timing rules the rules' benchmarks judge.
namespace bench {

// 50 rules, every measure on every channel and delays between them: with wide limits every
// instance passes; with narrow ones (a limit of 0 or of the least possible) every instance is
// a violation, so the verdicts list them all.
std::string fiftyRules(bool narrow);

// The rules of the text; aborts, saying why, when they do not read as 50 rules.
std::vector<rules::Rule> parsedRules(const std::string& text);

// What a round of judging found, for the benchmark's counters.
struct VerdictCounts {
    std::size_t instances = 0;
    std::size_t violations = 0;
};
VerdictCounts countsOf(const std::vector<rules::RuleVerdict>& verdicts);

} // namespace bench
