#pragma once

#include "compare/comparison.h"

#include <optional>
#include <string>

// The values of the options of a check against a reference (compare, download --expect).
namespace cli {

// --align: "best", "none", "first", or "channel" followed by the channel's number, 1 to 3, in
// channelText. The alignment, or the usage error in error.
std::optional<compare::Alignment> alignmentFromText(const std::string& mode,
                                                    const std::optional<std::string>& channelText,
                                                    std::string& error);

} // namespace cli
