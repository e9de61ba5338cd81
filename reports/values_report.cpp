#include "reports/values_report.h"

#include "reports/pad_left.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace reports {

namespace {

// Columns of a row line: index, four counts, three times in microseconds.
constexpr int kColumns = 8;
using Widths = std::array<int, kColumns>;
using Cells = std::array<std::string, kColumns>;

// With these widths every line of a block is 49 characters.
constexpr Widths kStandardWidths{2, 5, 5, 5, 5, 6, 6, 6};

const char* const kFallHeading[] = {"== Fall ===", "= Raise ===", "     Fall", "  Raise",
                                    "  Pulso"};
const char* const kRaiseHeading[] = {"== Raise ==", "== Fall ===", "    Raise", "   Fall",
                                     "  Pulso"};

std::string onOff(const char* name, bool flag) {
    return std::string(name) + (flag ? "On" : "Off");
}

std::string optionsLine(const capture::TChannelData& data) {
    return onOff("Active=", data.Active) + " " + onOff("Raise=", data.Raise) + " " +
           onOff("Fall=", data.Fall) + " " + onOff("Trigger=", data.Trigger) + " " +
           onOff("Invert=", data.Invert);
}

// A row's values in the order of its line. Falling layout (also when both modes are set) lists
// the falling edge first.
Cells rowCells(int index, const capture::TEdgePair& row, bool fallLayout) {
    const std::int32_t rise = capture::EdgeTimeUs(row.RaiseRtcc, row.RaiseTime);
    const std::int32_t fall = capture::EdgeTimeUs(row.FallRtcc, row.FallTime);
    // In 64 bits: the difference of two 32-bit times may not fit 32 bits.
    const std::int64_t pulse = std::llabs(std::int64_t{fall} - std::int64_t{rise});
    const auto text = [](std::int64_t value) { return std::to_string(value); };
    if (fallLayout) {
        return {text(index),         text(row.FallRtcc), text(row.FallTime), text(row.RaiseRtcc),
                text(row.RaiseTime), text(fall),         text(rise),         text(pulse)};
    }
    return {text(index),        text(row.RaiseRtcc), text(row.RaiseTime), text(row.FallRtcc),
            text(row.FallTime), text(rise),          text(fall),          text(pulse)};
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
        line += PadLeft(cells[c], " ", widths[c], widths[c]);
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

std::vector<std::string> channelBlock(int channel, const capture::TChannelData& data) {
    std::vector<std::string> lines{" ", "[ Channel " + std::to_string(channel + 1) + " ]", " ",
                                   optionsLine(data), " "};
    if (!data.Active) {
        return lines;
    }

    const bool fallLayout = data.Fall;
    std::vector<Cells> rows;
    if (data.Raise || data.Fall) {
        for (int i = 0; i < capture::EdgeCapacity; ++i) {
            if (capture::RowPresent(data.Edges[i])) {
                rows.push_back(rowCells(i, data.Edges[i], fallLayout));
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

    if (data.Fall) {
        lines.push_back(modeHeading(kFallHeading, widths, extra));
    }
    if (data.Raise) {
        lines.push_back(modeHeading(kRaiseHeading, widths, extra));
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

std::vector<std::string> valuesReport(const capture::TChannels& channels,
                                      const std::function<void(int channel)>& beforeBlock) {
    std::vector<std::string> lines;
    for (int channel = 0; channel < capture::kChannelCount; ++channel) {
        if (beforeBlock) {
            beforeBlock(channel);
        }
        std::vector<std::string> block = channelBlock(channel, channels[channel]);
        lines.insert(lines.end(), std::make_move_iterator(block.begin()),
                     std::make_move_iterator(block.end()));
    }
    return lines;
}

} // namespace reports
