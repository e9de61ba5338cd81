#include "probe/value_table.h"

#include "probe/field_text.h"
#include "probe/reply_error.h"

#include <cstdint>

namespace probe {

namespace {

// Where one half of a line sits: its channel digit and its two counts.
struct HalfColumns {
    std::size_t digit;
    std::size_t rtcc;
    std::size_t time;
};

constexpr HalfColumns kRising{7, 9, 15};
constexpr HalfColumns kFalling{21, 23, 29};
constexpr std::size_t kCountWidth = 5;

struct HalfFields {
    std::string digit;
    std::string rtcc;
    std::string time;
};

HalfFields cutHalf(const std::string& line, const HalfColumns& columns) {
    return {StripField(CopyField(line, columns.digit, 1)),
            StripField(CopyField(line, columns.rtcc, kCountWidth)),
            StripField(CopyField(line, columns.time, kCountWidth))};
}

std::int32_t convert(const std::string& field, std::size_t lineIndex, std::size_t column) {
    const std::optional<std::int32_t> value = StrToInt(field);
    if (!value) {
        throw ReplyError("Línea " + std::to_string(lineIndex + 1) +
                         " de la tabla de valores (la primera es la 1), columnas " +
                         std::to_string(column) + "-" + std::to_string(column + kCountWidth - 1) +
                         ": " + InvalidIntegerMessage(field));
    }
    return *value;
}

std::string dropText(int channel, int count, const char* kind) {
    return "Canal " + std::to_string(channel + 1) + ": descartados " + std::to_string(count) +
           " flancos de " + kind + " por encima de " + std::to_string(capture::EdgeCapacity);
}

} // namespace

ValueTable ParseValueTable(const std::vector<std::string>& lines) {
    ValueTable table;
    std::array<int, capture::ChannelCount> risingRow{};
    std::array<int, capture::ChannelCount> fallingRow{};

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const HalfFields rising = cutHalf(lines[i], kRising);
        const HalfFields falling = cutHalf(lines[i], kFalling);
        for (int ch = 0; ch < capture::ChannelCount; ++ch) {
            const std::string digit(1, static_cast<char>('1' + ch));
            capture::TEdgeTable& edges = table.Edges[ch];
            if (rising.digit == digit) {
                const std::int32_t rtcc = convert(rising.rtcc, i, kRising.rtcc);
                const std::int32_t time = convert(rising.time, i, kRising.time);
                if (risingRow[ch] < capture::EdgeCapacity) {
                    edges[risingRow[ch]].RaiseRtcc = rtcc;
                    edges[risingRow[ch]].RaiseTime = time;
                    ++risingRow[ch];
                } else {
                    ++table.droppedRising[ch];
                }
            }
            if (falling.digit == digit) {
                const std::int32_t rtcc = convert(falling.rtcc, i, kFalling.rtcc);
                const std::int32_t time = convert(falling.time, i, kFalling.time);
                if (fallingRow[ch] < capture::EdgeCapacity) {
                    edges[fallingRow[ch]].FallRtcc = rtcc;
                    edges[fallingRow[ch]].FallTime = time;
                    ++fallingRow[ch];
                } else {
                    ++table.droppedFalling[ch];
                }
            }
        }
    }
    return table;
}

void ApplyValueTable(capture::TChannels& channels, const ValueTable& table) {
    for (int ch = 0; ch < capture::ChannelCount; ++ch) {
        channels[ch].Edges = table.Edges[ch];
    }
}

std::vector<std::string> DroppedHalvesMessages(const ValueTable& table) {
    std::vector<std::string> messages;
    for (int ch = 0; ch < capture::ChannelCount; ++ch) {
        if (table.droppedRising[ch] > 0) {
            messages.push_back(dropText(ch, table.droppedRising[ch], "subida"));
        }
        if (table.droppedFalling[ch] > 0) {
            messages.push_back(dropText(ch, table.droppedFalling[ch], "bajada"));
        }
    }
    return messages;
}

} // namespace probe
