#pragma once

#include "capture/capture_marks.h"
#include "compare/comparison.h"
#include "rules/judging.h"
#include "rules/rule.h"

#include <vector>

namespace cli {

// --mark-failures: marks with the check's first difference (when there is a comparison) and each
// failed rule's first violation (when there are verdicts) added, as many as a capture holds, in
// time order.
capture::CaptureMarks withFailureMarks(capture::CaptureMarks marks,
                                       const compare::Comparison* comparison,
                                       const std::vector<rules::Rule>& rules,
                                       const std::vector<rules::RuleVerdict>* verdicts);

} // namespace cli
