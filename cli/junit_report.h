#pragma once

#include "rules/judging.h"
#include "rules/rule.h"

#include <string>
#include <utility>
#include <vector>

// Timing rules' verdicts as JUnit XML, as CI test reporters (Jenkins, GitLab) read it: one
// <testsuite> per capture judged, one <testcase classname="quonstrel.CanalN" name="RULE"> per
// rule, a <failure type="timing"> listing a failed rule's violations.
namespace cli {

struct JudgedCapture {
    std::string name; // the suite's name: the capture file, or the round
    std::vector<rules::RuleVerdict> verdicts;
    // name and value of each <property>: where the capture came from, the firmware, the rules.
    std::vector<std::pair<std::string, std::string>> properties;
};

// The whole document, UTF-8, written with QXmlStreamWriter; times as the clock of the signals
// judged writes them.
std::string junitReport(const std::vector<rules::Rule>& rules,
                        const std::vector<JudgedCapture>& captures,
                        const rules::SignalClock& clock = {});

} // namespace cli
