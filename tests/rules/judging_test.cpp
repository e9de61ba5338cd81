/*
 * Checks how rules are judged against channel timelines counted in ticks of 0.2 µs. Small
 * timelines are built from lists of ticks and rules directly from their limits, then judged one
 * rule at a time, so the expected values are plain numbers. The tests look at the whole verdict:
 * pass or fail, the number of instances measured, the violations in time order, and the worst
 * instance, which is reported for a passing rule too. The last test goes through rule text instead
 * and judges a complete capture with all its rules at once. Channels count from 0 in the built
 * rules and from 1 in rule text.
 */
#include "rules/judging.h"
#include "rules/rules_file.h"

#include "capture_builder.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using capture::LevelChange;
using capture::LevelTimeline;
using rules::Crossed;
using rules::Measure;
using rules::Ratio;
using rules::Rule;

// A signal that starts low and changes at these ticks, periods starting at its rising edges.
LevelTimeline pulses(std::initializer_list<std::int64_t> ticks) {
    // The level flips at each tick given: {0, 50, 100} is high from 0 to 50, low until 100, then
    // high again. Nothing sorts the ticks, so callers list them in ascending order. An empty list
    // gives an active channel that never changes, unlike std::nullopt, which stands for an
    // inactive one.
    LevelTimeline timeline;
    bool high = false;
    for (const std::int64_t at : ticks) {
        high = !high;
        timeline.changes.push_back({at, high});
    }
    return timeline;
}

// Limits are in the measure's own unit: ticks for times, hertz for frequency, percent for duty, a
// plain count for edges. std::nullopt leaves that side unlimited. Fields not set here keep their
// defaults, and the tests rely on optional being off by default.
Rule rule(Measure measure, std::optional<Ratio> min, std::optional<Ratio> max, int channel = 0) {
    Rule made;
    made.measure = measure;
    made.channel = channel;
    made.min = min;
    made.max = max;
    return made;
}

// Each edge is a channel, counted from 0, and true for rising. So delay(0, true, 1, false,
// Ratio(12)) allows at most 12 ticks from a rise of channel 1 to a fall of channel 2.
Rule delay(int from, bool fromRising, int to, bool toRising, std::optional<Ratio> max) {
    Rule made = rule(Measure::Delay, std::nullopt, max);
    made.from = {from, fromRising};
    made.to = {to, toRising};
    return made;
}

// Both limits are inclusive: a value equal to its limit passes. Limits need not be whole ticks
// either, as 199/2 and 201/2 enclose 100 with half a tick to spare on each side.
TEST(JudgeRule, EachMeasureAtItsLimitsATickEitherSide) {
    // Two whole periods of 100 ticks (20 µs), high for 50 then 51 ticks, and a rising edge
    // that starts a third period its gap never closes.
    const rules::Timelines square{pulses({0, 50, 100, 151, 200}), std::nullopt, std::nullopt};
    const std::optional<Ratio> none;
    // The worst value is the one nearest its limit or furthest past it, and worstAt is where its
    // period starts. With highs of 50 and 51 ticks, a max picks the 51 at tick 100, while a min
    // picks the 50 at tick 0. Equal periods keep the first, hence 0 in the period rows. Edges give
    // a single instance for the whole channel.
    const struct {
        const char* name;
        Rule rule;
        bool passed;
        int instances;
        int violations;
        Ratio worst;
        std::int64_t worstAt;
    } cases[] = {
        {"period at max", rule(Measure::Period, none, Ratio(100)), true, 2, 0, Ratio(100), 0},
        {"period a tick above max", rule(Measure::Period, none, Ratio(99)), false, 2, 2, Ratio(100),
         0},
        {"period at min", rule(Measure::Period, Ratio(100), none), true, 2, 0, Ratio(100), 0},
        {"period a tick below min", rule(Measure::Period, Ratio(101), none), false, 2, 2,
         Ratio(100), 0},
        {"period half a tick inside", rule(Measure::Period, Ratio(199, 2), Ratio(201, 2)), true, 2,
         0, Ratio(100), 0},
        {"high at max", rule(Measure::High, none, Ratio(51)), true, 2, 0, Ratio(51), 100},
        {"high a tick above max", rule(Measure::High, none, Ratio(50)), false, 2, 1, Ratio(51),
         100},
        {"high a tick below min", rule(Measure::High, Ratio(51), none), false, 2, 1, Ratio(50), 0},
        {"low at min", rule(Measure::Low, Ratio(49), none), true, 2, 0, Ratio(49), 100},
        {"low a tick below min", rule(Measure::Low, Ratio(50), none), false, 2, 1, Ratio(49), 100},
        // 100 ticks are 50 kHz exactly.
        {"frequency at max", rule(Measure::Frequency, none, Ratio(50000)), true, 2, 0, Ratio(50000),
         0},
        {"frequency just above max", rule(Measure::Frequency, none, Ratio(49999)), false, 2, 2,
         Ratio(50000), 0},
        {"frequency at min", rule(Measure::Frequency, Ratio(50000), none), true, 2, 0, Ratio(50000),
         0},
        {"duty at max", rule(Measure::Duty, none, Ratio(51)), true, 2, 0, Ratio(51), 100},
        {"duty a tick above max", rule(Measure::Duty, none, Ratio(50)), false, 2, 1, Ratio(51),
         100},
        {"duty a tick below min", rule(Measure::Duty, Ratio(51), none), false, 2, 1, Ratio(50), 0},
        {"edges at min", rule(Measure::Edges, Ratio(5), none), true, 1, 0, Ratio(5), 0},
        {"edges one short", rule(Measure::Edges, Ratio(6), none), false, 1, 1, Ratio(5), 0},
        {"edges one over", rule(Measure::Edges, none, Ratio(4)), false, 1, 1, Ratio(5), 0},
    };
    for (const auto& c : cases) {
        const rules::RuleVerdict verdict = rules::judgeRule(c.rule, square);
        EXPECT_EQ(verdict.passed, c.passed) << c.name;
        EXPECT_FALSE(verdict.noData) << c.name;
        EXPECT_EQ(verdict.instances, c.instances) << c.name;
        EXPECT_EQ(verdict.violations.size(), static_cast<std::size_t>(c.violations)) << c.name;
        // Ends the test here if there is no worst instance, as the two checks below read through
        // it.
        ASSERT_TRUE(verdict.worst) << c.name;
        EXPECT_EQ(verdict.worst->value, c.worst) << c.name;
        EXPECT_EQ(verdict.worst->atTicks, c.worstAt) << c.name;
    }
}

TEST(JudgeRule, ViolationsTellWhereWhatAndWhichLimit) {
    // The highs last 50, 60 and 40 ticks, so the limits of 45 and 55 are crossed once each. A
    // violation of a pulse width spans the whole period, from rise to rise: the high from 100 to
    // 160 is reported as 100 to 200.
    const rules::Timelines square{pulses({0, 50, 100, 160, 200, 240, 300}), std::nullopt,
                                  std::nullopt};
    const rules::RuleVerdict verdict =
        rules::judgeRule(rule(Measure::High, Ratio(45), Ratio(55)), square);
    EXPECT_FALSE(verdict.passed);
    EXPECT_EQ(verdict.instances, 3);
    const std::vector<rules::Violation> expected{
        {100, 200, Ratio(60), Crossed::Above, Ratio(55)},
        {200, 300, Ratio(40), Crossed::Below, Ratio(45)},
    };
    EXPECT_EQ(verdict.violations, expected);
    // Both are 5 ticks out; the first of equals is the worst.
    EXPECT_EQ(verdict.worst->atTicks, 100);
}

TEST(JudgeRule, DelayFromEachEdgeToTheFirstAnswerBeforeTheNext) {
    // Channel 1 rises at 0, 1000 and 2000; channel 2 falls 10 ticks after the first, not
    // before the second rise comes, and 12 ticks after the third; its fall at 1500 answers
    // the rise at 1000.
    const rules::Timelines timelines{pulses({0, 500, 1000, 1500, 2000, 2500}),
                                     pulses({5, 10, 1400, 1500, 2005, 2012}), std::nullopt};
    // The delays are 10, 500 and 12 ticks. The 12 equals the max and passes, so only the 500 is
    // out, and its violation runs from the asking edge to its answer.
    const rules::RuleVerdict verdict =
        rules::judgeRule(delay(0, true, 1, false, Ratio(12)), timelines);
    EXPECT_TRUE(verdict.passed == false);
    EXPECT_EQ(verdict.instances, 3);
    const std::vector<rules::Violation> expected{
        {1000, 1500, Ratio(500), Crossed::Above, Ratio(12)},
    };
    EXPECT_EQ(verdict.violations, expected);

    // Channel 2 never falls after the last rise of channel 1: that rise has no answer.
    const rules::Timelines unanswered{pulses({0, 500, 1000, 1500}), pulses({5, 10}), std::nullopt};
    // The rise at 0 is answered within the max, so the verdict fails on the rise at 1000 alone.
    // Without an answer there is neither a value nor a crossed limit, so both stay empty and the
    // violation starts and ends at the rise. It also ranks as worse than the measured delay of 10.
    const rules::RuleVerdict missing =
        rules::judgeRule(delay(0, true, 1, false, Ratio(100)), unanswered);
    EXPECT_FALSE(missing.passed);
    const std::vector<rules::Violation> lost{
        {1000, 1000, std::nullopt, Crossed::Missing, std::nullopt}};
    EXPECT_EQ(missing.violations, lost);
    EXPECT_EQ(missing.worst->atTicks, 1000);
    EXPECT_EQ(missing.worst->value, std::nullopt);

    // An answer at the same tick counts ("at or after").
    const rules::Timelines same{pulses({7, 9}), pulses({3, 7}), std::nullopt};
    const rules::RuleVerdict atOnce = rules::judgeRule(delay(0, true, 1, false, Ratio(0)), same);
    EXPECT_TRUE(atOnce.passed);
    EXPECT_EQ(atOnce.worst->value, Ratio(0));
}

TEST(JudgeRule, NothingToJudgeFailsUnlessOptional) {
    // Channel 1 rises only once, so nothing closes its period; channel 2 is active but never
    // changes; channel 3 is inactive.
    const rules::Timelines timelines{pulses({0, 50}), pulses({}), std::nullopt};
    const struct {
        const char* name;
        Rule rule;
    } cases[] = {
        {"a channel without a whole period", rule(Measure::Period, std::nullopt, Ratio(100))},
        {"duty without a whole period", rule(Measure::Duty, Ratio(1), std::nullopt)},
        {"a channel without edges", rule(Measure::High, std::nullopt, Ratio(100), 1)},
        {"an inactive channel", rule(Measure::Edges, Ratio(1), std::nullopt, 2)},
        {"a delay from an inactive channel", delay(2, true, 0, true, Ratio(5))},
    };
    for (const auto& c : cases) {
        // A copy, because the table is const and the same rule is judged twice, the second time
        // differing only in optional.
        Rule judged = c.rule;
        const rules::RuleVerdict verdict = rules::judgeRule(judged, timelines);
        EXPECT_FALSE(verdict.passed) << c.name;
        EXPECT_TRUE(verdict.noData) << c.name;
        EXPECT_EQ(verdict.instances, 0) << c.name;
        judged.optional = true;
        EXPECT_TRUE(rules::judgeRule(judged, timelines).passed) << c.name;
    }
    // An active channel with no edges has an edge count to judge: 0.
    const rules::RuleVerdict none =
        rules::judgeRule(rule(Measure::Edges, std::nullopt, Ratio(0), 1), timelines);
    EXPECT_TRUE(none.passed);
    EXPECT_EQ(none.instances, 1);
}

TEST(JudgeRules, TheDemoCaptureFromItsTables) {
    // Channel 1: 100 periods of 10 ms, 5 ms high; channel 2 a 50 Hz PWM of 10 % to 90 %;
    // channel 3 records falling edges, so its periods start low: 600 µs low each.
    const rules::RulesFile file = rules::parseRules(R"(
[[rule]]
channel = 1
measure = "period"
nominal = "10 ms"
tolerance = "0 us"
[[rule]]
channel = 2
measure = "duty"
min = "10 %"
max = "89 %"
[[rule]]
channel = 3
measure = "low"
min = "600 us"
max = "600 us"
[[rule]]
channel = 1
measure = "frequency"
min = "100 Hz"
max = "100 Hz"
)");
    // The message is evaluated only when the assert fails, so an absent error is never read
    // through.
    ASSERT_FALSE(file.error) << file.error->message;
    const std::vector<rules::RuleVerdict> verdicts =
        rules::judgeRules(file.rules, capture_test::demoLike());
    ASSERT_EQ(verdicts.size(), 4U);
    EXPECT_TRUE(verdicts[0].passed);
    // The last of the 100 periods has no following rise to close it. The zero tolerance makes min
    // and max both 10 ms, so each period passes only by being exactly that long.
    EXPECT_EQ(verdicts[0].instances, 99);
    EXPECT_FALSE(verdicts[1].passed);
    EXPECT_EQ(verdicts[1].instances, 49);
    // The duty of 10 % sits on its min and is allowed; the rule fails at the top end, 90 % against
    // 89 %.
    EXPECT_EQ(verdicts[1].worst->value, Ratio(90));
    EXPECT_TRUE(verdicts[2].passed);
    EXPECT_EQ(verdicts[2].instances, 31); // the last burst's last low pulse closes no period
    EXPECT_TRUE(verdicts[3].passed);
    EXPECT_EQ(rules::passedCount(verdicts), 3);
}

} // namespace
