#pragma once

#include "rules/judging.h"
#include "rules/rule.h"

#include <cstddef>
#include <string>
#include <vector>

// Verdicts of timing rules as report lines (UTF-8): what the command line prints, the
// "Reglas" window lists and a JUnit failure tells.
namespace rules {

// "CUMPLE periodo PWM: 99 instancias, 0 violaciones, peor 20.1 ms a 1.234 s"; a rule with
// nothing to judge says "sin datos". Times and time values as the clock of the signals judged
// writes them.
std::string verdictLine(const Rule& rule, const RuleVerdict& verdict,
                        const SignalClock& clock = {});

// "periodo PWM a 1.234 s: 20.3 ms, por encima del máximo 20.2 ms", the times as verdictLine's.
std::string violationLine(const Rule& rule, const Violation& violation,
                          const SignalClock& clock = {});

// "Reglas: 5 de 6 cumplidas"
std::string summaryLine(const std::vector<RuleVerdict>& verdicts);

// One verdict line per rule, then the violations of every rule in rule order; past
// maxViolations of them a last line says how many more there are (0: no limit), then the
// summary.
std::vector<std::string> rulesReportLines(const std::vector<Rule>& rules,
                                          const std::vector<RuleVerdict>& verdicts,
                                          std::size_t maxViolations, const SignalClock& clock = {});

// The violations the command line prints before it says how many more the report has.
inline constexpr std::size_t kPrintedViolations = 20;

// A time in the capture's own clock as the reports write it ("1.234 s").
std::string ticksText(std::int64_t ticks);

} // namespace rules
