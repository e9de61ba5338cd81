/*
 * Makes capture marks from failed rules, pairing rules and verdicts by index and cutting each note
 * to the byte limit of a mark.
 */
#include "rules/violation_marks.h"

#include "rules/verdict_text.h"

namespace rules {

namespace {

// text cut to at most bytes, never inside a UTF-8 character.
std::string cutToBytes(std::string text, std::size_t bytes) {
    if (text.size() <= bytes) {
        return text;
    }
    std::size_t end = bytes;
    // text[end] is the first byte dropped; if it continues a character, the cut moves back to that
    // character's start. "año" cut to 2 bytes gives "a", as ñ takes bytes 1 and 2.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U) {
        --end;
    }
    text.resize(end);
    return text;
}

} // namespace

capture::CaptureMarks firstViolationMarks(const std::vector<Rule>& rules,
                                          const std::vector<RuleVerdict>& verdicts) {
    capture::CaptureMarks marks;
    for (std::size_t i = 0; i < rules.size() && i < verdicts.size(); ++i) {
        const RuleVerdict& verdict = verdicts[i];
        if (verdict.passed || verdict.violations.empty()) {
            continue;
        }
        const Violation& first = verdict.violations.front();
        marks.push_back({first.atTicks, "violación",
                         cutToBytes(violationLine(rules[i], first), capture::kMaxMarkNoteBytes)});
    }
    return marks;
}

} // namespace rules
