/*
 * Builds the text of a rules file with exactly 50 rules, reads it back as rules, and totals what
 * judging them found. The text goes from fiftyRules through rules::parseRules inside parsedRules,
 * and the verdicts judged on the result go to countsOf. No state is kept between the calls.
 */
#include "bench/rules/fifty_rules.h"

#include "rules/rules_file.h"

#include <array>
#include <cstdlib>
#include <iostream>

namespace bench {

// 50 rules, every measure on every channel and delays between them: with wide limits every
// instance passes; with narrow ones (a limit of 0 or of the least possible) every instance is
// a violation, so the verdicts list them all.
std::string fiftyRules(bool narrow) {
    constexpr std::array<const char*, 6> kMeasures{"period", "high",      "low",
                                                   "duty",   "frequency", "edges"};
    // The parameter is a std::string so that == compares characters; the const char* entries of
    // kMeasures would compare as pointers.
    const auto limits = [narrow](const std::string& measure) -> std::string {
        if (measure == "edges") {
            return narrow ? "max = 1\n" : "min = 1\n";
        }
        if (measure == "duty") {
            return narrow ? "max = \"0.001 %\"\n" : "min = \"0 %\"\nmax = \"100 %\"\n";
        }
        if (measure == "frequency") {
            return narrow ? "max = \"0.001 Hz\"\n" : "min = \"0 Hz\"\nmax = \"5 MHz\"\n";
        }
        return narrow ? "max = \"1 ns\"\n" : "min = \"0 s\"\nmax = \"3000 s\"\n";
    };
    std::string text;
    int count = 0;
    // A full round adds 21 rules, six measures and one delay per channel, so 50 are two rounds and
    // 8 more: channel 1's seven and channel 2's period.
    for (int round = 0; count < 50; ++round) {
        for (int channel = 1; channel <= 3 && count < 50; ++channel) {
            for (const char* measure : kMeasures) {
                if (count == 50) {
                    break;
                }
                text += "[[rule]]\nchannel = " + std::to_string(channel) + "\nmeasure = \"" +
                        measure + "\"\n" + limits(measure);
                ++count;
            }
            if (count < 50) {
                // channel % 3 + 1 leads 1 to 2, 2 to 3 and 3 back to 1, so a delay never ends on
                // its own channel.
                text += "[[rule]]\nmeasure = \"delay\"\nfrom = \"" + std::to_string(channel) +
                        (round % 2 == 0 ? " rising" : " falling") + "\"\nto = \"" +
                        std::to_string(channel % 3 + 1) + " rising\"\n" + limits("delay");
                ++count;
            }
        }
    }
    return text;
}

std::vector<rules::Rule> parsedRules(const std::string& text) {
    const rules::RulesFile file = rules::parseRules(text);
    // A shorter list would still give a time, only for less work, so the run ends here instead.
    if (file.error || file.rules.size() != 50) {
        std::cerr << "the benchmark's rules do not read: "
                  << (file.error ? file.error->message : std::string("not 50 rules")) << '\n';
        std::abort();
    }
    return file.rules;
}

VerdictCounts countsOf(const std::vector<rules::RuleVerdict>& verdicts) {
    VerdictCounts counts;
    for (const rules::RuleVerdict& verdict : verdicts) {
        counts.instances += static_cast<std::size_t>(verdict.instances);
        counts.violations += verdict.violations.size();
    }
    return counts;
}

} // namespace bench
