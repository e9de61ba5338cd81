#pragma once

#include "capture/channel_data.h"

#include <array>
#include <string>
#include <vector>

namespace probe {

// The edge tables an "X" reply carries, parsed apart from the channels so that a bad reply
// leaves the previous capture untouched.
struct ValueTable {
    std::array<capture::EdgeTable, capture::kChannelCount> edges{};
    // Halves that named a channel whose table of that kind was already full, per channel.
    std::array<int, capture::kChannelCount> droppedRising{};
    std::array<int, capture::kChannelCount> droppedFalling{};
};

// Reads every line of an "X" reply. Each line has a rising half (digit in column 7, counts in
// 9–13 and 15–19) and a falling half (digit in 21, counts in 23–27 and 29–33); a half fills the
// next row of its kind in the channel its digit names ("1", "2" or "3"), and is skipped, counts
// unread, for any other digit. Throws ReplyError naming the line (counted from 1) and the field
// text when a count that is read is not a whole number.
ValueTable parseValueTable(const std::vector<std::string>& lines);

// Replaces the three channels' edge tables; options are left alone.
void applyValueTable(capture::Channels& channels, const ValueTable& table);

// One log text per channel and kind with dropped halves, e.g.
// "Canal 2: descartados 3 flancos de subida por encima de 192"; empty when none was dropped.
std::vector<std::string> droppedHalvesMessages(const ValueTable& table);

} // namespace probe
