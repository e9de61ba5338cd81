// The rules file: any text either gives an error with its place, or rules whose channels,
// limits and names are sound, and that judge a capture without fault.
#include "fuzz/fuzz_check.h"
#include "rules/judging.h"
#include "rules/rules_file.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Parses the input as rules text and checks one of two outcomes. An error ends the run once its
// place and message are checked. Otherwise each rule's limits are checked first, and then the
// rules are judged together against a small made-up capture.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const rules::RulesFile file = rules::parseRules(text);
    if (file.error) {
        FUZZ_CHECK(file.rules.empty());
        FUZZ_CHECK(file.error->place.line >= 1 && file.error->place.column >= 1);
        FUZZ_CHECK(!file.error->message.empty());
        return 0;
    }
    // Text that holds no rule at all, empty input included, has to come back as an error.
    FUZZ_CHECK(!file.rules.empty());
    capture::Channels channels{};
    for (std::size_t c = 0; c < channels.size(); ++c) {
        channels[c].active = channels[c].rising = true;
        for (std::int32_t row = 0; row < 8; ++row) {
            // Each row's two times lie 39 apart, and rows start 100 apart: row 2 holds 201 and
            // 240.
            channels[c].edges[static_cast<std::size_t>(row)] = {0, 100 * row + 1, 0,
                                                                100 * row + 40};
        }
    }
    for (const rules::Rule& rule : file.rules) {
        FUZZ_CHECK(!rule.name.empty());
        FUZZ_CHECK(rule.channel >= 0 && rule.channel < capture::kChannelCount);
        FUZZ_CHECK(rule.min || rule.max);
        // Equal limits are allowed.
        FUZZ_CHECK(!rule.min || !rule.max || *rule.min <= *rule.max);
    }
    const std::vector<rules::RuleVerdict> verdicts = rules::judgeRules(file.rules, channels);
    FUZZ_CHECK(verdicts.size() == file.rules.size());
    for (const rules::RuleVerdict& verdict : verdicts) {
        // A verdict without data is exempt from this match.
        FUZZ_CHECK(verdict.noData || verdict.passed == verdict.violations.empty());
    }
    return 0;
}
