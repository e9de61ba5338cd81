/*
 * Adds marks for what failed to the marks the user named. Failures are gathered in one list, the
 * comparison's first and then the rules', appended while there is room, and the whole is sorted by
 * time at the end. A null comparison or null verdicts adds nothing.
 */
#include "cli/failure_marks.h"

#include "compare/failure_mark.h"
#include "rules/violation_marks.h"

namespace cli {

capture::CaptureMarks withFailureMarks(capture::CaptureMarks marks,
                                       const compare::Comparison* comparison,
                                       const std::vector<rules::Rule>& rules,
                                       const std::vector<rules::RuleVerdict>* verdicts) {
    // The order here decides who gets the last places: with one place free, the comparison's mark
    // takes it even if a rule was violated earlier in time.
    capture::CaptureMarks failures;
    if (comparison != nullptr) {
        if (std::optional<capture::CaptureMark> failure = compare::firstFailureMark(*comparison)) {
            failures.push_back(std::move(*failure));
        }
    }
    if (verdicts != nullptr) {
        for (capture::CaptureMark& mark : rules::firstViolationMarks(rules, *verdicts)) {
            failures.push_back(std::move(mark));
        }
    }
    // A capture file takes no more than kMaxMarks: the marks asked for by name come first.
    for (capture::CaptureMark& failure : failures) {
        if (marks.size() >= capture::kMaxMarks) {
            break;
        }
        marks.push_back(std::move(failure));
    }
    return capture::marksInTimeOrder(std::move(marks));
}

} // namespace cli
