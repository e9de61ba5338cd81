#pragma once

#include "compare/comparison.h"
#include "navigation/diagram_place.h"

#include <optional>
#include <vector>

namespace compare {

// Where each difference lies in the current capture's diagram, in the order of
// Comparison::differences: a moved or an extra edge at the current capture's edge, a missing
// one where the reference's edge falls on the current capture's axis; none for a difference of
// a channel's options or activity.
std::vector<std::optional<navigation::DiagramPlace>> differencePlaces(const Comparison& comparison);

} // namespace compare
