/*
 * Checks the marks that failed rules leave on a capture, from a rule and a hand-written verdict to
 * a mark with a place, a name and a note. Rules and verdicts are matched by their index, so both
 * lists must have the same length and order. The marks made are also passed through markError,
 * since one it rejects could not be kept.
 */
#include "rules/rules_file.h"
#include "rules/violation_marks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using rules::Crossed;
using rules::Ratio;

// Takes a string, not a literal, because one test builds its rule's text around a long name. A
// parse error is reported first; at(0) then throws if there is no rule.
rules::Rule ruleFrom(const std::string& text) {
    const rules::RulesFile file = rules::parseRules(text);
    EXPECT_FALSE(file.error) << file.error->message;
    return file.rules.at(0);
}

const char* const kPeriod = "[[rule]]\nname = \"periodo PWM\"\nchannel = 1\nmeasure = \"period\"\n"
                            "min = \"19.8 ms\"\nmax = \"20.2 ms\"\n";

// Only a failed rule with a violation gives a mark, at its first violation, named "violación"
// with the violation's line as its note; the marks follow the rules' order.
TEST(ViolationMarks, TheFirstViolationOfEachFailedRule) {
    const rules::Rule period = ruleFrom(kPeriod);
    const rules::RuleVerdict passed{true, false, 99, std::nullopt, {}};
    rules::RuleVerdict failed{false, false, 2, std::nullopt, {}};
    // Listed against time on purpose: tick 6000000 comes before 5000000, so a mark at 1.2 s shows
    // that list order decides.
    failed.violations = {{6000000, 6098000, Ratio(98000), Crossed::Below, Ratio(99000)},
                         {5000000, 5100000, Ratio(102000), Crossed::Above, Ratio(101000)}};
    rules::RuleVerdict missing{false, false, 1, std::nullopt, {}};
    missing.violations = {{25, 25, std::nullopt, Crossed::Missing, std::nullopt}};
    // It did not pass, but it has no violation to point at, so it must give no mark.
    const rules::RuleVerdict noData{false, true, 0, std::nullopt, {}};

    const struct {
        const char* what;
        std::vector<rules::RuleVerdict> verdicts;
        capture::CaptureMarks marks;
    } cases[] = {
        {"all passed", {passed, passed}, {}},
        {"nothing to judge", {noData}, {}},
        {"one failed: its first listed violation, not the earliest in time",
         {passed, failed},
         {{6000000, "violación", "periodo PWM a 1.2 s: 19.6 ms, por debajo del mínimo 19.8 ms"}}},
        {"two failed",
         {missing, failed},
         {{25, "violación",
           "periodo PWM a 5 µs: sin flanco de llegada antes del siguiente de salida"},
          {6000000, "violación", "periodo PWM a 1.2 s: 19.6 ms, por debajo del mínimo 19.8 ms"}}},
    };
    for (const auto& c : cases) {
        // One copy of the same rule for each verdict, to keep the two lists paired.
        const std::vector<rules::Rule> rules(c.verdicts.size(), period);
        const capture::CaptureMarks marks = rules::firstViolationMarks(rules, c.verdicts);
        EXPECT_EQ(marks, c.marks) << c.what;
        for (const capture::CaptureMark& mark : marks) {
            EXPECT_FALSE(capture::markError(mark)) << c.what;
        }
    }
}

// A rule's long name still makes a mark a capture file keeps: the note is cut whole characters
// short of the bound.
TEST(ViolationMarks, ALongRuleNameIsCutToAKeptNote) {
    // Each round adds 7 bytes, as "ñ" takes two in UTF-8. The name alone ends at least 10 bytes
    // past the bound, so the cut falls inside it whatever text follows.
    std::string name;
    while (name.size() < capture::kMaxMarkNoteBytes + 10) {
        name += "señal ";
    }
    const rules::Rule period = ruleFrom("[[rule]]\nname = \"" + name +
                                        "\"\nchannel = 1\nmeasure = \"period\"\nmax = \"20 ms\"\n");
    rules::RuleVerdict failed{false, false, 1, std::nullopt, {}};
    failed.violations = {{5, 5, Ratio(102000), Crossed::Above, Ratio(100000)}};
    const capture::CaptureMarks marks = rules::firstViolationMarks({period}, {failed});
    ASSERT_EQ(marks.size(), 1U);
    EXPECT_LE(marks[0].note.size(), capture::kMaxMarkNoteBytes);
    // A two-byte "ñ" across the bound costs one byte, so the note may be full or one byte short,
    // but no shorter.
    EXPECT_GT(marks[0].note.size(), capture::kMaxMarkNoteBytes - 2);
    EXPECT_FALSE(capture::markError(marks[0])) << *capture::markError(marks[0]);
    // A prefix of the name proves that the cut dropped the tail and changed nothing before it.
    EXPECT_TRUE(name.starts_with(marks[0].note));
}

} // namespace
