/*
 * Parses the lines of a value table into edge tables per channel and reports what didn't fit.
 * parseValueTable() cuts both halves of each line at fixed columns, matches their digits against
 * the channels and hands each match to storeHalf(), which converts the counts and advances that
 * channel's row. The result stands apart from the channels until applyValueTable() copies it in;
 * droppedHalvesMessages() turns its drop counts into log texts. A malformed count throws out of
 * the parse, so no partial table is returned.
 */
#include "probe/value_table.h"

#include "probe/reply_error.h"
#include "text/field_text.h"
#include "text/integers.h"

#include <cstdint>

namespace probe {

namespace {

// Where one half of a line sits (its channel digit and its two counts) and which pair of a
// row it fills.
struct HalfColumns {
    std::size_t digit;
    std::size_t overflows;
    std::size_t time;
    // Pointers to members let storeHalf() serve both kinds of half with the same code: the
    // descriptor passed in decides which pair of an EdgePair is written.
    std::int32_t capture::EdgePair::*overflowsField;
    std::int32_t capture::EdgePair::*timeField;
};

constexpr HalfColumns kRising{7, 9, 15, &capture::EdgePair::risingOverflows,
                              &capture::EdgePair::risingTicks};
constexpr HalfColumns kFalling{21, 23, 29, &capture::EdgePair::fallingOverflows,
                               &capture::EdgePair::fallingTicks};
// Also gives the last column named in an error: a count at column 9 ends at 9 + 5 - 1 = 13.
constexpr std::size_t kCountWidth = 5;

struct HalfFields {
    std::string digit;
    std::string overflows;
    std::string time;
};

// Only cuts text. Conversion waits for storeHalf(), so a half whose digit names no channel can
// hold anything in its count columns without raising an error.
HalfFields cutHalf(const std::string& line, const HalfColumns& columns) {
    return {text::strippedField(line, columns.digit, 1),
            text::strippedField(line, columns.overflows, kCountWidth),
            text::strippedField(line, columns.time, kCountWidth)};
}

std::int32_t convert(const std::string& field, std::size_t lineIndex, std::size_t column) {
    const std::optional<std::int32_t> value = text::replyInteger(field);
    if (!value) {
        throw ReplyError("Línea " + std::to_string(lineIndex + 1) +
                         " de la tabla de valores (la primera es la 1), columnas " +
                         std::to_string(column) + "-" + std::to_string(column + kCountWidth - 1) +
                         ": " + text::invalidIntegerMessage(field));
    }
    return *value;
}

std::string dropText(int channel, int count, const char* kind) {
    return "Canal " + std::to_string(channel + 1) + ": descartados " + std::to_string(count) +
           " flancos de " + kind + " por encima de " + std::to_string(capture::kEdgeCapacity);
}

// Stores one half into the next row of its kind, or counts it as dropped past the table's end.
// Its counts are converted either way, so a malformed surplus half is still reported.
void storeHalf(const HalfFields& half, const HalfColumns& columns, std::size_t lineIndex,
               capture::EdgeTable& edges, int& row, int& dropped) {
    const std::int32_t overflows = convert(half.overflows, lineIndex, columns.overflows);
    const std::int32_t time = convert(half.time, lineIndex, columns.time);
    // row is the next free row and stops at kEdgeCapacity, so it never indexes past the table;
    // later halves only raise dropped.
    if (row < capture::kEdgeCapacity) {
        edges[static_cast<std::size_t>(row)].*columns.overflowsField = overflows;
        edges[static_cast<std::size_t>(row)].*columns.timeField = time;
        ++row;
    } else {
        ++dropped;
    }
}

} // namespace

ValueTable parseValueTable(const std::vector<std::string>& lines) {
    ValueTable table;
    // Rising and falling rows advance separately for each channel, so the two halves of one line
    // may land in different rows or different channels. The braces start every counter at 0.
    std::array<int, capture::kChannelCount> risingRow{};
    std::array<int, capture::kChannelCount> fallingRow{};

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const HalfFields rising = cutHalf(lines[i], kRising);
        const HalfFields falling = cutHalf(lines[i], kFalling);
        for (int ch = 0; ch < capture::kChannelCount; ++ch) {
            // Channel index 0 answers to "1" and index 2 to "3". The digits differ, so a half
            // matches at most one channel.
            const std::string digit(1, static_cast<char>('1' + ch));
            capture::EdgeTable& edges = table.edges[ch];
            if (rising.digit == digit) {
                storeHalf(rising, kRising, i, edges, risingRow[ch], table.droppedRising[ch]);
            }
            if (falling.digit == digit) {
                storeHalf(falling, kFalling, i, edges, fallingRow[ch], table.droppedFalling[ch]);
            }
        }
    }
    return table;
}

void applyValueTable(capture::Channels& channels, const ValueTable& table) {
    for (int ch = 0; ch < capture::kChannelCount; ++ch) {
        // The whole table is replaced, so rows the reply didn't fill don't keep edges of the
        // previous capture.
        channels[ch].edges = table.edges[ch];
    }
}

// Messages come in channel order, rising before falling within a channel.
std::vector<std::string> droppedHalvesMessages(const ValueTable& table) {
    std::vector<std::string> messages;
    for (int ch = 0; ch < capture::kChannelCount; ++ch) {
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
