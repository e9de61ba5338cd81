#pragma once

#include "capture/channel_data.h"
#include "capture/pulse_figures.h"

#include <string>
#include <vector>

// The pulse readout and the channel statistics as text lines (UTF-8), channels named "Canal1"
// to "Canal3".
namespace reports {

// For the pulse under the pointer on channel 0..2: the level and its edges, then the known
// parts of its period, then the period, frequency and duty cycle, or which end of the capture
// leaves the period incomplete.
std::vector<std::string> pulseReadoutLines(int channel, const capture::PulseFigures& figures);

// Per active channel, in order: its edges, pulses and whole periods; minimum, mean and maximum
// high and low times; mean period, frequency and duty cycle.
std::vector<std::string> statisticsLines(const capture::Channels& channels);

} // namespace reports
