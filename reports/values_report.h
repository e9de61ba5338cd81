#pragma once

#include "capture/channel_data.h"

#include <string>
#include <vector>

namespace reports {

// One channel's block of the values report (channel 0..2), UTF-8 lines: the title and options
// lines with their blank lines and, for an active channel, its mode headings, column heading,
// rule line and one line per present row.
std::vector<std::string> channelBlock(int channel, const capture::ChannelRecord& data);

// The whole values report, the three channel blocks in order.
std::vector<std::string> valuesReport(const capture::Channels& channels);

} // namespace reports
