/*
 * Checks the Spanish report lines built from a rule and its verdict, first for one capture and
 * then for several rounds. Rules come from parsed text, while verdicts are written by hand, so
 * nothing is measured here. Positions and values are in ticks of 200 ns, which the lines turn into
 * µs, ms or s. The rounds test first folds the verdicts with acrossRounds and then prints the
 * result.
 */
#include "rules/round_verdicts.h"
#include "rules/rules_file.h"
#include "rules/verdict_text.h"

#include <gtest/gtest.h>

namespace {

using rules::Crossed;
using rules::Ratio;

// Parses a text holding one rule. The error message is dereferenced only when the expectation
// fails, which is when there is an error; at(0) then throws if no rule was read, instead of
// returning a bad reference.
rules::Rule ruleFrom(const char* text) {
    const rules::RulesFile file = rules::parseRules(text);
    EXPECT_FALSE(file.error) << file.error->message;
    return file.rules.at(0);
}

// In ticks these limits are 99000 and 101000, the numbers the verdicts below are built around.
const char* const kPeriod = "[[rule]]\nname = \"periodo PWM\"\nchannel = 1\nmeasure = \"period\"\n"
                            "min = \"19.8 ms\"\nmax = \"20.2 ms\"\n";

TEST(VerdictText, LinesOfEachOutcome) {
    const rules::Rule period = ruleFrom(kPeriod);
    rules::Rule optional = ruleFrom("[[rule]]\nchannel = 3\nmeasure = \"edges\"\nmin = 10\n");
    // The worst instance is 100500 ticks, or 20.1 ms, at tick 6170000, or 1.234 s.
    rules::RuleVerdict passed{
        true, false, 99, rules::Instance{6170000, 6170000, Ratio(100500), 0}, {}};
    rules::RuleVerdict failed{
        false, false, 2, rules::Instance{5000000, 5000000, Ratio(102000), -1}, {}};
    // One violation on either side of the range: 102000 ticks pass the maximum by 1000, and 98000
    // fall short of the minimum by 1000.
    failed.violations = {{5000000, 5100000, Ratio(102000), Crossed::Above, Ratio(101000)},
                         {6000000, 6098000, Ratio(98000), Crossed::Below, Ratio(99000)}};
    // Without data a rule fails, unless it is marked optional as further down.
    const rules::RuleVerdict empty{false, true, 0, std::nullopt, {}};
    EXPECT_EQ(rules::verdictLine(period, passed),
              "CUMPLE periodo PWM: 99 instancias, 0 violaciones, peor 20.1 ms a 1.234 s");
    EXPECT_EQ(rules::verdictLine(period, failed),
              "FALLA periodo PWM: 2 instancias, 2 violaciones, peor 20.4 ms a 1 s");
    EXPECT_EQ(rules::verdictLine(optional, empty),
              "FALLA Canal3 flancos como mínimo 10: sin datos");
    optional.optional = true;
    EXPECT_EQ(rules::verdictLine(optional, {true, true, 0, std::nullopt, {}}),
              "CUMPLE Canal3 flancos como mínimo 10: sin datos (opcional)");
    EXPECT_EQ(rules::violationLine(period, failed.violations[0]),
              "periodo PWM a 1 s: 20.4 ms, por encima del máximo 20.2 ms");
    EXPECT_EQ(rules::violationLine(period, failed.violations[1]),
              "periodo PWM a 1.2 s: 19.6 ms, por debajo del mínimo 19.8 ms");
    // A missing edge has neither a value nor a limit, so the line tells only the place: 25 ticks
    // are 5 µs.
    EXPECT_EQ(rules::violationLine(period, {25, 25, std::nullopt, Crossed::Missing, std::nullopt}),
              "periodo PWM a 5 µs: sin flanco de llegada antes del siguiente de salida");

    // The printed report stops after the violations asked for and says how many it left out;
    // the summary comes last.
    const std::vector<rules::Rule> both{period, period};
    const std::vector<rules::RuleVerdict> verdicts{passed, failed};
    // Five lines: two verdicts, one violation, the count of those left out, and the summary.
    const std::vector<std::string> cut = rules::rulesReportLines(both, verdicts, 1);
    ASSERT_EQ(cut.size(), 5U);
    EXPECT_EQ(cut[2], "  periodo PWM a 1 s: 20.4 ms, por encima del máximo 20.2 ms");
    EXPECT_EQ(cut[3], "  ... y 1 violación más (--report las escribe todas)");
    EXPECT_EQ(cut[4], "Reglas: 1 de 2 cumplidas");
    // A limit of 0 means no limit: both violations are written and the line about the rest goes
    // away, so the total is five again.
    EXPECT_EQ(rules::rulesReportLines(both, verdicts, 0).size(), 5U);
    EXPECT_EQ(rules::rulesReportLines(both, verdicts, 0)[3],
              "  periodo PWM a 1.2 s: 19.6 ms, por debajo del mínimo 19.8 ms");
}

TEST(RoundVerdicts, RoundsPassedAndTheWorstOverAll) {
    const rules::Rule period = ruleFrom(kPeriod);
    // The last number of an instance is its distance to the nearest limit: 101000 - 100500 = 500
    // here, 100 for the closer one and -1000 for the bad one.
    const rules::RuleVerdict good{true, false, 99, rules::Instance{10, 10, Ratio(100500), 500}, {}};
    const rules::RuleVerdict closer{
        true, false, 99, rules::Instance{20, 20, Ratio(100900), 100}, {}};
    rules::RuleVerdict bad{false, false, 99, rules::Instance{30, 30, Ratio(102000), -1000}, {}};
    bad.violations = {{30, 30, Ratio(102000), Crossed::Above, Ratio(101000)}};
    // The first argument is the number of rules, and it sets the size of the result even with no
    // rounds. Round numbers are labels: the third entry is round 4, and the line must say 4.
    const std::vector<rules::RoundsVerdict> summary =
        rules::acrossRounds(1, {{1, {good}}, {2, {closer}}, {4, {bad}}});
    ASSERT_EQ(summary.size(), 1U);
    EXPECT_EQ(summary[0].rounds, 3);
    EXPECT_EQ(summary[0].roundsPassed, 2);
    EXPECT_EQ(summary[0].worstRound, 4);
    EXPECT_EQ(rules::roundsLine(period, summary[0]),
              "FALLA periodo PWM: 2 de 3 rondas cumplidas, peor 20.4 ms en la ronda 4 a 6 µs");
    // When all rounds pass, the worst is the one with the least room left: 100 against 500, so
    // round 2.
    const std::vector<rules::RoundsVerdict> allGood =
        rules::acrossRounds(1, {{1, {good}}, {2, {closer}}});
    EXPECT_EQ(rules::roundsLine(period, allGood[0]),
              "CUMPLE periodo PWM: 2 de 2 rondas cumplidas, peor 20.18 ms en la ronda 2 a 4 µs");
    // No round with a capture passes nothing.
    EXPECT_EQ(rules::roundsLine(period, rules::acrossRounds(1, {})[0]),
              "FALLA periodo PWM: 0 de 0 rondas cumplidas");
}

} // namespace
