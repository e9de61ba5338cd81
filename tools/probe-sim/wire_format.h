#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The probe's reply lines. Columns below are 1-based with the opening "{" at column 1.
namespace probesim {

inline constexpr int kChannels = 3;

// Per channel, the options character as received: optionsByte + 1, modulo 256.
using OptionCodes = std::array<std::uint8_t, kChannels>;

// One recorded edge: channel 1..3 and its timestamp as (overflow count, tick count) of the
// 16-bit timer. Both are sent as five zero-padded digits.
struct EdgeStamp {
    int channel = 1;
    std::int32_t overflows = 0;
    std::int32_t ticks = 0;

    bool operator==(const EdgeStamp&) const = default;
};

// The stamp of an absolute tick count since the capture began.
EdgeStamp stampAt(int channel, std::int64_t ticks);

// "{" + version + "}".
std::string versionFrame(std::string_view version);

// "{ aaa bbb ccc}": each channel's options code, blank-padded decimal, in columns 3-5, 7-9
// and 11-13.
std::string configFrame(const OptionCodes& codes);

// One table line of 34 characters:
//   columns 2-5 the line number (4 digits), 6 blank,
//   7 rising channel digit, 9-13 its overflow count, 15-19 its tick count,
//   21 falling channel digit, 23-27 its overflow count, 29-33 its tick count, 34 "}".
// A half without data has a blank digit and blank number fields.
std::string edgeFrame(int lineNumber, const std::optional<EdgeStamp>& rising,
                      const std::optional<EdgeStamp>& falling);

// The table lines: line k carries the k-th rising and the k-th falling stamp, as many lines as
// the longer list needs.
std::vector<std::string> edgeFrames(const std::vector<EdgeStamp>& rising,
                                    const std::vector<EdgeStamp>& falling);

// One half of a table line as its columns hold it: nullopt when the line has no such half (a
// blank or other digit, a line cut short) or its numbers are not five digits each.
std::optional<EdgeStamp> readHalf(const std::string& line, bool rising);

// Writes a half's channel digit and numbers into a table line of kEdgeFrameLength characters;
// numbers keep their last five digits.
void writeHalf(std::string& line, bool rising, const EdgeStamp& stamp);

// The largest timestamp five digits of each number hold, in ticks.
inline constexpr std::int64_t kMaxWireTicks = 99999LL * 65536 + 65535;

// Column positions (1-based) of the table line's fields, for those who patch a line.
inline constexpr int kRisingDigitColumn = 7;
inline constexpr int kRisingOverflowsColumn = 9;
inline constexpr int kRisingTicksColumn = 15;
inline constexpr int kFallingDigitColumn = 21;
inline constexpr int kFallingOverflowsColumn = 23;
inline constexpr int kFallingTicksColumn = 29;
inline constexpr int kNumberWidth = 5;
inline constexpr int kEdgeFrameLength = 34;

// Columns of the three options fields in the "C" line.
inline constexpr std::array<int, kChannels> kConfigColumns{3, 7, 11};
inline constexpr int kConfigWidth = 3;

} // namespace probesim
