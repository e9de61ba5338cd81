#pragma once

#include "capture/channel_data.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

// How a channel's figures vary over repeated captures of one board: the run-to-run spread of
// its period, high and low times, frequency and duty cycle.
namespace capture {

// The figures of one channel in one capture that vary from run to run, in this order.
enum class Figure { Period, High, Low, Frequency, Duty };
inline constexpr std::size_t kFigureCount = 5;

// One channel of one capture, as its statistics (channelStatistics) give it: the mean period of
// its whole periods in ticks, its mean high and low times in ticks, the frequency of that mean
// period in Hz and its duty cycle in percent. A figure the capture does not show (no whole
// period, no stretch at a level with both edges) is not known.
struct ChannelFigures {
    bool active = false;
    int edges = 0;
    std::array<std::optional<double>, kFigureCount> figures{};

    const std::optional<double>& operator[](Figure figure) const {
        return figures[static_cast<std::size_t>(figure)];
    }
    bool operator==(const ChannelFigures&) const = default;
};
using CaptureFigures = std::array<ChannelFigures, kChannelCount>;

CaptureFigures captureFigures(const Channels& channels);

// Values over the rounds: their count, minimum, mean, maximum and standard deviation (of the
// values themselves, dividing by their count: one round spreads by 0).
struct Spread {
    int count = 0;
    double min = 0;
    double mean = 0;
    double max = 0;
    double deviation = 0;

    bool operator==(const Spread&) const = default;
};

// Nothing for no values.
std::optional<Spread> spreadOf(const std::vector<double>& values);

// A round's figures and its number (from 1).
struct RoundFigures {
    int round = 0;
    CaptureFigures figures;
};

struct RoundEdges {
    int round = 0;
    int edges = 0;
    bool operator==(const RoundEdges&) const = default;
};

// One channel over the rounds where it was active.
struct ChannelSpread {
    int rounds = 0;                // the rounds where the channel was active
    std::vector<RoundEdges> edges; // its edge count in each of them, in order
    bool edgesChange = false;      // not every one of them has the same count
    std::array<std::optional<Spread>, kFigureCount> figures{}; // over the rounds that know it

    const std::optional<Spread>& operator[](Figure figure) const {
        return figures[static_cast<std::size_t>(figure)];
    }
    bool operator==(const ChannelSpread&) const = default;
};
// Per channel; nothing for a channel active in no round.
using RoundSpreads = std::array<std::optional<ChannelSpread>, kChannelCount>;

RoundSpreads spreadOverRounds(const std::vector<RoundFigures>& rounds);

} // namespace capture
