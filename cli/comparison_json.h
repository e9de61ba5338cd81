#pragma once

#include "compare/comparison.h"

#include <QJsonObject>

#include <optional>
#include <string>

// A comparison of two captures, for --json (docs/json.md): what was compared, the summary per
// channel and every difference, times aligned and in exact microseconds, edges counted from 1
// as the report counts them.
namespace cli {

// currentFile: the compared capture file; none for a download.
QJsonObject comparisonJson(const compare::Comparison& comparison, const std::string& referenceFile,
                           const std::optional<std::string>& currentFile);

// The word for a kind of difference: "moved_edge", "missing_edge", "extra_edge",
// "active_in_reference_only", "active_in_current_only", "edge_mode_differs",
// "inversion_differs".
const char* differenceKindName(compare::DifferenceKind kind);

} // namespace cli
