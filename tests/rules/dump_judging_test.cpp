// Timing rules judging Value Change Dumps at their own times: small dumps as simulators write
// them, read by the dump reader and judged in the dump's unit, so no rounding to the probe's
// 0.2 µs ticks turns a pass into a fail.
#include "rules/judging.h"
#include "rules/rules_file.h"
#include "vcd/vcd_reader.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>

namespace {

using rules::Crossed;
using rules::Ratio;

// A dump of one or two wires, "a" and "b", starting low at #0; each changes at its times.
std::string dump(const std::string& timescale, std::initializer_list<std::int64_t> a,
                 std::initializer_list<std::int64_t> b = {}) {
    std::string text = "$timescale " + timescale +
                       " $end\n$scope module tb $end\n$var wire 1 ! a $end\n"
                       "$var wire 1 \" b $end\n$upscope $end\n$enddefinitions $end\n"
                       "#0\n$dumpvars\n0!\n0\"\n$end\n";
    // Both wires' changes in time order, a's first at a time both change.
    std::vector<std::pair<std::int64_t, char>> changes;
    for (const std::int64_t t : a) {
        changes.emplace_back(t, '!');
    }
    for (const std::int64_t t : b) {
        changes.emplace_back(t, '"');
    }
    std::stable_sort(changes.begin(), changes.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    std::array<bool, 2> high{false, false};
    for (const auto& [at, id] : changes) {
        bool& level = high[id == '!' ? 0 : 1];
        level = !level;
        text += "#" + std::to_string(at) + "\n" + (level ? "1" : "0") + id + "\n";
    }
    return text;
}

rules::CaptureSignals judged(const std::string& text) {
    std::istringstream in(text);
    vcd::VcdTimelines read = vcd::readVcdInItsUnits(in, {"a", "b", ""});
    rules::Timelines timelines;
    for (std::size_t c = 0; c < timelines.size(); ++c) {
        if (read.signalNames[c]) {
            timelines[c] = std::move(read.channels[c]);
        }
    }
    return rules::dumpSignals(std::move(timelines), read.timescaleFs);
}

rules::RuleVerdict verdictOf(const std::string& rules, const std::string& text) {
    const rules::RulesFile file = rules::parseRules(rules);
    EXPECT_FALSE(file.error) << file.error->message;
    EXPECT_EQ(file.rules.size(), 1U);
    return rules::judgeRule(file.rules.at(0), judged(text));
}

// Square waves in ns: a period of 1000 ns high for 501 ns (501 ns is 2.505 ticks, which the
// nearest tick would make 600 ns).
const std::string kSquare = dump("1 ns", {100, 601, 1100, 1601, 2100, 2601, 3100});

TEST(JudgeDump, EachMeasureAtItsLimitAndAUnitEitherSide) {
    const struct {
        const char* name;
        std::string rule;
        std::string text;
        bool passed;
        int instances;
        int violations;
    } cases[] = {
        {"period at its limits",
         "channel = 1\nmeasure = \"period\"\nmin = \"1 us\"\nmax = \"1 us\"", kSquare, true, 3, 0},
        {"period a unit above max", "channel = 1\nmeasure = \"period\"\nmax = \"999 ns\"", kSquare,
         false, 3, 3},
        {"period a unit below min", "channel = 1\nmeasure = \"period\"\nmin = \"1001 ns\"", kSquare,
         false, 3, 3},
        {"high at max, off the tick grid", "channel = 1\nmeasure = \"high\"\nmax = \"501 ns\"",
         kSquare, true, 3, 0},
        {"high a unit above max", "channel = 1\nmeasure = \"high\"\nmax = \"500 ns\"", kSquare,
         false, 3, 3},
        {"high half a unit inside", "channel = 1\nmeasure = \"high\"\nmax = \"501.5 ns\"", kSquare,
         true, 3, 0},
        {"low at min", "channel = 1\nmeasure = \"low\"\nmin = \"499 ns\"", kSquare, true, 3, 0},
        {"low a unit below min", "channel = 1\nmeasure = \"low\"\nmin = \"500 ns\"", kSquare, false,
         3, 3},
        // 1000 ns are 1 MHz exactly; 999 ns a little above.
        {"frequency at max", "channel = 1\nmeasure = \"frequency\"\nmax = \"1 MHz\"", kSquare, true,
         3, 0},
        {"frequency of a unit shorter period",
         "channel = 1\nmeasure = \"frequency\"\nmax = \"1 MHz\"", dump("1 ns", {0, 500, 999, 1500}),
         false, 1, 1},
        {"duty at max", "channel = 1\nmeasure = \"duty\"\nmax = \"50.1 %\"", kSquare, true, 3, 0},
        {"duty just above max", "channel = 1\nmeasure = \"duty\"\nmax = \"50.09 %\"", kSquare,
         false, 3, 3},
        {"edges at min", "channel = 1\nmeasure = \"edges\"\nmin = 7", kSquare, true, 1, 0},
        {"edges one short", "channel = 1\nmeasure = \"edges\"\nmin = 8", kSquare, false, 1, 1},
        // A femtosecond dump: one femtosecond past a nanosecond is outside, in a file that times
        // every change in fs.
        {"fs: at its limit", "channel = 1\nmeasure = \"high\"\nmax = \"1 ns\"",
         dump("1 fs", {5, 1000005, 3000000, 4000000}), true, 1, 0},
        {"fs: a unit above", "channel = 1\nmeasure = \"high\"\nmax = \"1 ns\"",
         dump("1 fs", {5, 1000006, 3000000, 4000000}), false, 1, 1},
        // A coarse dump: 20 ms periods in units of 10 ms, 100 s long.
        {"10 ms units at the limit", "channel = 1\nmeasure = \"period\"\nmax = \"20 ms\"",
         dump("10 ms", {1, 2, 3, 4, 5}), true, 2, 0},
        {"10 ms units outside", "channel = 1\nmeasure = \"period\"\nmax = \"19.999999 ms\"",
         dump("10 ms", {1, 2, 3, 4, 5}), false, 2, 2},
        // Delays from a's rises to b's rises: 7 ns and 12 ns.
        {"delay at max",
         "measure = \"delay\"\nfrom = \"1 rising\"\nto = \"2 rising\"\nmax = \"12 ns\"",
         dump("1 ns", {100, 200, 300, 400}, {107, 150, 312, 350}), true, 2, 0},
        {"delay a unit above max",
         "measure = \"delay\"\nfrom = \"1 rising\"\nto = \"2 rising\"\nmax = \"11 ns\"",
         dump("1 ns", {100, 200, 300, 400}, {107, 150, 312, 350}), false, 2, 1},
        {"delay with a missing answer",
         "measure = \"delay\"\nfrom = \"1 rising\"\nto = \"2 rising\"\nmax = \"1 us\"",
         dump("1 ns", {100, 200, 300, 400}, {107, 150}), false, 2, 1},
        {"a channel without a whole period", "channel = 1\nmeasure = \"period\"\nmax = \"1 s\"",
         dump("1 ns", {100, 200}), false, 0, 0},
        {"an unmapped channel", "channel = 3\nmeasure = \"edges\"\nmin = 0", kSquare, false, 0, 0},
    };
    for (const auto& c : cases) {
        const rules::RuleVerdict verdict = verdictOf("[[rule]]\n" + c.rule + "\n", c.text);
        EXPECT_EQ(verdict.passed, c.passed) << c.name;
        EXPECT_EQ(verdict.instances, c.instances) << c.name;
        EXPECT_EQ(verdict.noData, c.instances == 0) << c.name;
        EXPECT_EQ(verdict.violations.size(), static_cast<std::size_t>(c.violations)) << c.name;
    }
}

// Violations say where, in the dump's own units, and the value exactly, in ticks.
TEST(JudgeDump, ViolationsAtTheDumpsOwnTimes) {
    const rules::RuleVerdict high =
        verdictOf("[[rule]]\nchannel = 1\nmeasure = \"high\"\nmax = \"500 ns\"\n", kSquare);
    ASSERT_EQ(high.violations.size(), 3U);
    // 501 ns is 501 / 200 ticks.
    const rules::Violation first{100, 1100, Ratio(501, 200), Crossed::Above, Ratio(5, 2)};
    EXPECT_EQ(high.violations.front(), first);
    EXPECT_EQ(high.violations.back().atTicks, 2100);

    const rules::RuleVerdict missing =
        verdictOf("[[rule]]\nmeasure = \"delay\"\nfrom = \"1 rising\"\nto = \"2 rising\"\n"
                  "max = \"1 us\"\n",
                  dump("1 ns", {100, 200, 300, 400}, {107, 150}));
    const std::vector<rules::Violation> lost{
        {300, 300, std::nullopt, Crossed::Missing, std::nullopt}};
    EXPECT_EQ(missing.violations, lost);
}

// A dump holds what a simulation ran for, far past the probe's 192 rows: 20000 periods, one of
// them 1 ns long, found at its time.
TEST(JudgeDump, ADumpFarLongerThanTheProbesTable) {
    std::string text = "$timescale 1 ns $end\n$var wire 1 ! a $end\n$enddefinitions $end\n"
                       "#0\n0!\n";
    std::int64_t at = 0;
    for (int k = 0; k < 20000; ++k) {
        const std::int64_t high = k == 12345 ? 301 : 300;
        text +=
            "#" + std::to_string(at + 100) + "\n1!\n#" + std::to_string(at + 100 + high) + "\n0!\n";
        at += 1000;
    }
    std::istringstream in(text);
    vcd::VcdTimelines read = vcd::readVcdInItsUnits(in, {"a", "", ""});
    rules::Timelines timelines{std::move(read.channels[0]), std::nullopt, std::nullopt};
    const rules::CaptureSignals signals =
        rules::dumpSignals(std::move(timelines), read.timescaleFs);
    const rules::RulesFile file =
        rules::parseRules("[[rule]]\nchannel = 1\nmeasure = \"high\"\nmax = \"300 ns\"\n"
                          "[[rule]]\nchannel = 1\nmeasure = \"edges\"\nmin = 40000\nmax = 40000\n");
    ASSERT_FALSE(file.error);
    const std::vector<rules::RuleVerdict> verdicts = rules::judgeRules(file.rules, signals);
    EXPECT_EQ(verdicts[0].instances, 19999); // the last high pulse closes no period
    ASSERT_EQ(verdicts[0].violations.size(), 1U);
    EXPECT_EQ(verdicts[0].violations[0].atTicks, 12345 * 1000 + 100);
    EXPECT_EQ(verdicts[0].violations[0].value, Ratio(301, 200));
    EXPECT_TRUE(verdicts[1].passed);
}

// A dump says nothing of edge modes: a channel's periods start at its first change's kind, as
// a capture recorded in that edge mode starts them, so a wire that starts high and falls
// first has periods from fall to fall.
TEST(JudgeDump, PeriodsStartAtTheFirstChangesKind) {
    const std::string wires =
        "$var wire 1 ! a $end\n$var wire 1 \" b $end\n$enddefinitions $end\n#0\n0\"\n";
    const rules::RuleVerdict low = verdictOf(
        "[[rule]]\nchannel = 1\nmeasure = \"low\"\nmax = \"3 us\"\n",
        "$timescale 1 us $end\n" + wires + "1!\n#10\n0!\n#13\n1!\n#20\n0!\n#23\n1!\n#30\n0!\n");
    // Falls at 10, 20 and 30 start the periods: two whole ones, each 3 us low then 7 us high.
    EXPECT_TRUE(low.passed);
    EXPECT_EQ(low.instances, 2);
    EXPECT_EQ(low.worst->atTicks, 10);
    // A zero-length glitch (two changes at one time) is no edge.
    const rules::RuleVerdict edges =
        verdictOf("[[rule]]\nchannel = 1\nmeasure = \"edges\"\nmax = 2\n",
                  "$timescale 1 ns $end\n" + wires + "0!\n#5\n1!\n#7\n0!\n1!\n#9\n0!\n");
    EXPECT_TRUE(edges.passed);
    EXPECT_EQ(edges.worst->value, Ratio(2));
}

} // namespace
