/*
 * Writes and reads the fixed-column text lines of the probe's replies. Edge stamps go through
 * edgeFrames to edgeFrame, which starts from a blank line and has putHalf fill in each half;
 * writeHalf overwrites a half of an existing line by the same route, and readHalf turns a half
 * back into a stamp. Column numbers are 1-based, so a column used as a string index has one
 * subtracted first.
 */
#include "tools/probe-sim/wire_format.h"

#include "capture/channel_data.h"

#include <algorithm>

namespace probesim {

namespace {

// Right-aligned in width characters, padded with pad; only the last width digits are kept.
std::string padded(long long value, int width, char pad) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) > width) {
        // Drops leading digits: 123456 at width 5 becomes 23456. Without this the unsigned
        // subtraction below would wrap round to a huge pad count.
        digits.erase(0, digits.size() - static_cast<std::size_t>(width));
    }
    return std::string(static_cast<std::size_t>(width) - digits.size(), pad) + digits;
}

void putHalf(std::string& line, int digitColumn, int overflowsColumn, int ticksColumn,
             const std::optional<EdgeStamp>& half) {
    if (!half) {
        return; // the line starts blank
    }
    line[static_cast<std::size_t>(digitColumn - 1)] = static_cast<char>('0' + half->channel);
    // Five characters replace five, so the line keeps its length and the later columns stay in
    // place.
    line.replace(static_cast<std::size_t>(overflowsColumn - 1), kNumberWidth,
                 padded(half->overflows, kNumberWidth, '0'));
    line.replace(static_cast<std::size_t>(ticksColumn - 1), kNumberWidth,
                 padded(half->ticks, kNumberWidth, '0'));
}

// Five digits from column (1-based), or nullopt.
std::optional<std::int32_t> fiveDigits(const std::string& line, int column) {
    const auto first = static_cast<std::size_t>(column - 1);
    // A field may end exactly at the line's end: column 29 needs 33 characters.
    if (line.size() < first + kNumberWidth) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    for (std::size_t i = first; i < first + kNumberWidth; ++i) {
        if (line[i] < '0' || line[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (line[i] - '0');
    }
    return value;
}

} // namespace

std::optional<EdgeStamp> readHalf(const std::string& line, bool rising) {
    const int digitColumn = rising ? kRisingDigitColumn : kFallingDigitColumn;
    const auto digitAt = static_cast<std::size_t>(digitColumn - 1);
    // The length is tested first, so a line cut short is never indexed past its end.
    if (line.size() <= digitAt || line[digitAt] < '1' || line[digitAt] > '3') {
        return std::nullopt;
    }
    const auto overflows =
        fiveDigits(line, rising ? kRisingOverflowsColumn : kFallingOverflowsColumn);
    const auto ticks = fiveDigits(line, rising ? kRisingTicksColumn : kFallingTicksColumn);
    if (!overflows || !ticks) {
        return std::nullopt;
    }
    return EdgeStamp{line[digitAt] - '0', *overflows, *ticks};
}

void writeHalf(std::string& line, bool rising, const EdgeStamp& stamp) {
    if (rising) {
        putHalf(line, kRisingDigitColumn, kRisingOverflowsColumn, kRisingTicksColumn, stamp);
    } else {
        putHalf(line, kFallingDigitColumn, kFallingOverflowsColumn, kFallingTicksColumn, stamp);
    }
}

EdgeStamp stampAt(int channel, std::int64_t ticks) {
    const capture::TimerStamp stamp = capture::splitTicks(ticks);
    return {channel, stamp.overflows, stamp.ticks};
}

std::string versionFrame(std::string_view version) {
    return "{" + std::string(version) + "}";
}

std::string configFrame(const OptionCodes& codes) {
    std::string line = "{";
    for (const std::uint8_t code : codes) {
        line += ' ';
        // A code is at most 255, so three characters hold it whole; 7 becomes two blanks and a 7.
        line += padded(code, kConfigWidth, ' ');
    }
    return line + "}";
}

std::string edgeFrame(int lineNumber, const std::optional<EdgeStamp>& rising,
                      const std::optional<EdgeStamp>& falling) {
    std::string line(kEdgeFrameLength, ' ');
    line.front() = '{';
    line.back() = '}';
    line.replace(1, 4, padded(lineNumber, 4, '0'));
    putHalf(line, kRisingDigitColumn, kRisingOverflowsColumn, kRisingTicksColumn, rising);
    putHalf(line, kFallingDigitColumn, kFallingOverflowsColumn, kFallingTicksColumn, falling);
    return line;
}

std::vector<std::string> edgeFrames(const std::vector<EdgeStamp>& rising,
                                    const std::vector<EdgeStamp>& falling) {
    const std::size_t count = std::max(rising.size(), falling.size());
    std::vector<std::string> lines;
    lines.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        // The shorter list runs out first: with three rising and two falling stamps, the third
        // line has a blank falling half. Two empty lists give no lines.
        const auto risingHalf = k < rising.size() ? std::optional(rising[k]) : std::nullopt;
        const auto fallingHalf = k < falling.size() ? std::optional(falling[k]) : std::nullopt;
        lines.push_back(edgeFrame(static_cast<int>(k + 1), risingHalf, fallingHalf));
    }
    return lines;
}

} // namespace probesim
