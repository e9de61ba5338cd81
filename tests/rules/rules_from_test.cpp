#include "rules/judging.h"
#include "rules/rules_file.h"
#include "rules/rules_from.h"

#include "capture_builder.h"

#include <gtest/gtest.h>

namespace {

using rules::Measure;
using rules::Ratio;

TEST(RulesFromCapture, ItsOwnCapturePassesEveryRuleItWrites) {
    const capture::Channels demo = capture_test::demoLike();
    for (const Ratio& margin : {Ratio(0), Ratio(5), Ratio(1, 3), Ratio(100)}) {
        const std::string text = rules::rulesFromCapture(demo, margin);
        const rules::RulesFile file = rules::parseRules(text);
        ASSERT_FALSE(file.error) << text << file.error->message;
        // Period, high and low of each of the three active channels.
        ASSERT_EQ(file.rules.size(), 9U) << text;
        const std::vector<rules::RuleVerdict> verdicts = rules::judgeRules(file.rules, demo);
        EXPECT_EQ(rules::passedCount(verdicts), 9) << text;
    }
}

TEST(RulesFromCapture, LimitsAreTheObservedRangeWidenedToWholeTicks) {
    const capture::Channels demo = capture_test::demoLike();
    const rules::RulesFile exact = rules::parseRules(rules::rulesFromCapture(demo, Ratio(0)));
    ASSERT_FALSE(exact.error);
    // Channel 2's high time runs from 10 % to 90 % of 20 ms.
    const rules::Rule& high = exact.rules.at(4);
    EXPECT_EQ(high.measure, Measure::High);
    EXPECT_EQ(high.channel, 1);
    EXPECT_EQ(high.min, Ratio(10000));
    EXPECT_EQ(high.max, Ratio(90000));
    const rules::RulesFile wide = rules::parseRules(rules::rulesFromCapture(demo, Ratio(5)));
    ASSERT_FALSE(wide.error);
    EXPECT_EQ(wide.rules.at(4).min, Ratio(9500));
    EXPECT_EQ(wide.rules.at(4).max, Ratio(94500));
    // One third of a percent of 10000 ticks is not whole: the limit goes outwards.
    const rules::RulesFile third = rules::parseRules(rules::rulesFromCapture(demo, Ratio(1, 3)));
    ASSERT_FALSE(third.error);
    EXPECT_EQ(third.rules.at(4).min, Ratio(9966));
    EXPECT_EQ(third.rules.at(4).max, Ratio(90300));

    // A capture with no whole period anywhere gives a file without rules.
    capture::Channels idle{};
    idle[0] = capture_test::channel(true, false, {capture_test::row(10, 20)});
    EXPECT_EQ(rules::rulesFromCapture(idle, Ratio(5)).find("[[rule]]"), std::string::npos);
}

} // namespace
