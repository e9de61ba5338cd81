#pragma once

#include "rules/judging.h"
#include "rules/round_verdicts.h"
#include "rules/rule.h"

#include <QJsonArray>
#include <QJsonObject>

#include <string>
#include <vector>

// The verdicts of timing rules in --json's documents (docs/json.md, "rules").
namespace cli {

// {"file", "passed", "rules": [...]}: per rule its name, channel or edges, measure, limits,
// verdict, instances, worst instance and every violation; times in exact microseconds.
// For a dump's verdicts (clock in its units), each time has "at_vcd" too, the dump's own.
QJsonObject rulesJson(const std::string& rulesFile, const std::vector<rules::Rule>& rules,
                      const std::vector<rules::RuleVerdict>& verdicts,
                      const rules::SignalClock& clock = {});

// Per rule over the rounds of download --repeat: {"name", "rounds", "rounds_passed", "worst"},
// worst being {"round", "at_us", "value"} or null.
QJsonArray acrossRoundsRulesJson(const std::vector<rules::Rule>& rules,
                                 const std::vector<rules::RoundsVerdict>& summary);

} // namespace cli
