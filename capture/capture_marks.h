#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Marks a user puts on a capture: a time, a name and a note, kept in the capture file.
namespace capture {

struct CaptureMark {
    // From the capture's time 0, in 0.2 us ticks, as the edges count (65536 x overflows + ticks).
    std::int64_t ticks = 0;
    std::string name; // UTF-8, one line, never empty
    std::string note; // UTF-8, may hold line breaks

    bool operator==(const CaptureMark&) const = default;
};

using CaptureMarks = std::vector<CaptureMark>;

// Bounds that keep a capture file small and a mark legible; every mark that enters a capture
// (a file, the window, the command line) is checked against them.
inline constexpr std::size_t kMaxMarks = 1000;
inline constexpr std::size_t kMaxMarkNameBytes = 64;
inline constexpr std::size_t kMaxMarkNoteBytes = 2000;
// Well past the latest edge a table can hold (2^31 overflows of 65536 ticks), either side of 0.
inline constexpr std::int64_t kMaxMarkTicks = std::int64_t{1} << 48;

// Why a mark cannot be kept (UTF-8, Spanish), none when it can: a time out of bounds, an empty
// name, a name with a line break or another control character, a name or note too long or not
// valid UTF-8.
std::optional<std::string> markError(const CaptureMark& mark);

// "M<n>" with n one past the largest "M<n>" among marks, "M1" when there is none.
std::string nextMarkName(const CaptureMarks& marks);

// The marks in time order; marks at one time keep their order.
CaptureMarks marksInTimeOrder(CaptureMarks marks);

// The marks moved in time by ticks (a trim's origin adjustment), each held within
// ±kMaxMarkTicks.
CaptureMarks marksMovedBy(CaptureMarks marks, std::int64_t ticks);

// A mark's time in microseconds, exact: "1234.6", "-0.2", "5".
std::string markTimeUs(std::int64_t ticks);

// "NAME@TIME_US" of the command line: the name before the last "@", the time in microseconds
// after it, a whole number or one decimal that falls on a 0.2 us tick. Either the mark (checked
// with markError) or the reason it is refused.
struct MarkArgument {
    std::optional<CaptureMark> mark;
    std::string error;
};
MarkArgument markFromArgument(std::string_view argument);

} // namespace capture
