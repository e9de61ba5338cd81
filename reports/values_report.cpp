#include "reports/values_report.h"

#include "reports/pad_left.h"
#include "reports/row_times.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace reports {

namespace {

// Columns of a row line: index, four counts, three times in microseconds.
constexpr int kColumns = 8;
using Widths = std::array<int, kColumns>;
using Cells = std::array<std::string, kColumns>;

// With these widths every line of a block is 49 characters.
constexpr Widths kStandardWidths{2, 5, 5, 5, 5, 6, 6, 6};

const char* const kFallingHeading[] = {"== Fall ===", "= Raise ===", "     Fall", "  Raise",
                                       "  Pulso"};
const char* const kRisingHeading[] = {"== Raise ==", "== Fall ===", "    Raise", "   Fall",
                                      "  Pulso"};

std::string onOff(const char* name, bool flag) {
    return std::string(name) + (flag ? "On" : "Off");
}

std::string optionsLine(const capture::ChannelRecord& data) {
    return onOff("Active=", data.active) + " " + onOff("Raise=", data.rising) + " " +
           onOff("Fall=", data.falling) + " " + onOff("Trigger=", data.trigger) + " " +
           onOff("Invert=", data.inverted);
}

// A row's values in the order of its line. Falling layout (also when both modes are set) lists
// the falling edge first.
Cells rowCells(int index, const capture::EdgePair& row, bool fallingLayout) {
    const RowTimes times = rowTimesUs(row);
    const std::int64_t rising = times.risingUs;
    const std::int64_t falling = times.fallingUs;
    const std::int64_t pulse = times.pulseUs;
    const auto text = [](std::int64_t value) { return std::to_string(value); };
    if (fallingLayout) {
        return {text(index),
                text(row.fallingOverflows),
                text(row.fallingTicks),
                text(row.risingOverflows),
                text(row.risingTicks),
                text(falling),
                text(rising),
                text(pulse)};
    }
    return {text(index),
            text(row.risingOverflows),
            text(row.risingTicks),
            text(row.fallingOverflows),
            text(row.fallingTicks),
            text(rising),
            text(falling),
            text(pulse)};
}

// Cells right-aligned in their columns, joined as a row line joins them; the column heading
// puts blanks where rows have the " . " separator.
std::string joinCells(const Cells& cells, const Widths& widths, const char* separator) {
    std::string line;
    line.reserve(64);
    for (int c = 0; c < kColumns; ++c) {
        if (c == 5) {
            line += separator;
        } else if (c > 0) {
            line += ' ';
        }
        line += padLeft(cells[c], " ", widths[c], widths[c]);
    }
    return line;
}

// A mode heading over columns that may have widened by extra[c]: the blanks over the index
// grow with it; each count group's leading '=' run grows with the first of its two columns and
// its trailing run with the second; the three time labels keep to the right of their columns.
std::string modeHeading(const char* const (&groups)[5], const Widths& widths, const Widths& extra) {
    std::string line(static_cast<std::size_t>(widths[0] + 1), ' ');
    line += std::string(extra[1], '=') + groups[0] + std::string(extra[2], '=');
    line += ' ';
    line += std::string(extra[3], '=') + groups[1] + std::string(extra[4], '=');
    line += std::string(extra[5], ' ') + groups[2];
    line += std::string(extra[6], ' ') + groups[3];
    line += std::string(extra[7], ' ') + groups[4];
    return line;
}

} // namespace

std::vector<std::string> channelBlock(int channel, const capture::ChannelRecord& data) {
    std::vector<std::string> lines{" ", "[ Channel " + std::to_string(channel + 1) + " ]", " ",
                                   optionsLine(data), " "};
    if (!data.active) {
        return lines;
    }

    const bool fallingLayout = data.falling;
    std::vector<Cells> rows;
    if (data.rising || data.falling) {
        for (int i = 0; i < capture::kEdgeCapacity; ++i) {
            if (capture::rowPresent(data.edges[i])) {
                rows.push_back(rowCells(i, data.edges[i], fallingLayout));
            }
        }
    }

    // A number is never cut: a column grows to its longest value, and the headings and the
    // rule line above it grow by the same amount, so the block stays aligned.
    Widths widths = kStandardWidths;
    for (const Cells& row : rows) {
        for (int c = 0; c < kColumns; ++c) {
            widths[c] = std::max(widths[c], charCount(row[c]));
        }
    }
    Widths extra{};
    for (int c = 0; c < kColumns; ++c) {
        extra[c] = widths[c] - kStandardWidths[c];
    }

    if (data.falling) {
        lines.push_back(modeHeading(kFallingHeading, widths, extra));
    }
    if (data.rising) {
        lines.push_back(modeHeading(kRisingHeading, widths, extra));
    }
    lines.push_back(
        joinCells({"N\xC2\xBA", "nRTCC", "nTime", "nRTCC", "nTime", "en uS", "en uS", "en uS"},
                  widths, "   "));
    Cells rule;
    for (int c = 0; c < kColumns; ++c) {
        rule[c] = std::string(static_cast<std::size_t>(widths[c]), '=');
    }
    lines.push_back(joinCells(rule, widths, " . "));
    for (const Cells& row : rows) {
        lines.push_back(joinCells(row, widths, " . "));
    }
    return lines;
}

std::vector<std::string> valuesReport(const capture::Channels& channels) {
    std::vector<std::string> lines;
    for (int channel = 0; channel < capture::kChannelCount; ++channel) {
        std::vector<std::string> block = channelBlock(channel, channels[channel]);
        lines.insert(lines.end(), std::make_move_iterator(block.begin()),
                     std::make_move_iterator(block.end()));
    }
    return lines;
}

} // namespace reports
