#pragma once

#include "compare/comparison.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace cli {

// A reference the check cannot use, for a reason of how it was asked (a dump without the
// signals --map names, or without --map): wrong usage.
class ReferenceUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A reference as the check reads it, and what the report says of where it came from.
struct ReferenceTimeline {
    compare::CaptureSide side;
    // For a dump: which signal plays each channel, and how far its times were rounded.
    std::vector<std::string> notes;
};

// Reads a check's reference, a capture file or a Value Change Dump, told apart by its content:
// a dump is read with vcd::readVcd under map (each channel's --map NAME, empty where none is
// given). Throws capture::CaptureFileUnreadable for a file that cannot be read,
// capture::CaptureFileDamaged for a malformed one (a dump's with its line) and
// ReferenceUsageError for a dump whose signals the map does not find.
ReferenceTimeline readReference(const std::string& path,
                                const std::array<std::string, capture::kChannelCount>& map);

// Whether a file's content is a Value Change Dump's; throws capture::CaptureFileUnreadable for
// one that cannot be read.
bool isDumpFile(const std::string& path);

// A dump as the current capture of compare, read as readReference reads one; its notes speak
// of "la actual".
ReferenceTimeline readCurrentDump(const std::string& path,
                                  const std::array<std::string, capture::kChannelCount>& map);

} // namespace cli
