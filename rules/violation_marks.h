#pragma once

#include "capture/capture_marks.h"
#include "rules/judging.h"
#include "rules/rule.h"

#include <vector>

namespace rules {

// The first violation of each rule that failed, as a mark at its time: named "violación", its
// note the violation's line ("periodo PWM a 1.234 s: 20.3 ms, por encima del máximo 20.2 ms"),
// cut to a mark's longest note. A rule that passed, or failed with nothing to judge, gives none.
capture::CaptureMarks firstViolationMarks(const std::vector<Rule>& rules,
                                          const std::vector<RuleVerdict>& verdicts);

} // namespace rules
