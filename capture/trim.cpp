/*
 * Cuts rows from the start and end of a capture's edge tables and can shift the times that remain
 * towards 0. trimCapture runs the steps in a fixed order on a copy: start, end, then origin, so
 * the end is measured on what the start cut left and the origin on what both cuts left. Kept rows
 * stay in order, packed at the front of each table, with empty rows filling the tail.
 */
#include "capture/trim.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace capture {

namespace {

// The row's tested edge lies strictly after the limit: the rising edge with rising set, the falling
// edge with falling set, either one when both are set.
bool pastLimit(const ChannelRecord& channel, const EdgePair& row, std::int64_t limitUs) {
    // Times are compared after rounding to whole microseconds. With a limit of 10, tick 52 (10.4
    // us) rounds to 10 and is not past it, while tick 53 (10.6 us) rounds to 11 and is.
    return (channel.rising && edgeTimeUs(row.risingOverflows, row.risingTicks) > limitUs) ||
           (channel.falling && edgeTimeUs(row.fallingOverflows, row.fallingTicks) > limitUs);
}

// With neither mode set pastLimit is false for any row, so both cuts leave such a channel alone.
bool hasMode(const ChannelRecord& channel) {
    return channel.rising || channel.falling;
}

// Looks at both edges of each present row in all three channels, whatever their modes, so that one
// common end serves them all. None when no row is present.
std::optional<std::int64_t> latestEdgeUs(const Channels& channels) {
    std::optional<std::int64_t> latest;
    for (const ChannelRecord& channel : channels) {
        for (const EdgePair& row : channel.edges) {
            if (!rowPresent(row)) {
                continue;
            }
            const std::int64_t later = std::max(edgeTimeUs(row.risingOverflows, row.risingTicks),
                                                edgeTimeUs(row.fallingOverflows, row.fallingTicks));
            latest = latest ? std::max(*latest, later) : later;
        }
    }
    return latest;
}

} // namespace

// Drops the rows before the first one past the limit. With rows at 5, 10 and 20 us and a start of
// 10, the 20 us row moves to the front. When no row is past the limit, the channel is left whole,
// not emptied.
void trimStart(Channels& channels, std::int32_t startUs) {
    for (ChannelRecord& channel : channels) {
        if (!hasMode(channel)) {
            continue;
        }
        const auto first =
            std::find_if(channel.edges.begin(), channel.edges.end(),
                         [&](const EdgePair& row) { return pastLimit(channel, row, startUs); });
        if (first == channel.edges.end() || first == channel.edges.begin()) {
            continue;
        }
        // The target lies before the source, so the forward move is valid even where they overlap.
        // The fill then clears the old copies left at the tail.
        const auto kept = std::move(first, channel.edges.end(), channel.edges.begin());
        std::fill(kept, channel.edges.end(), EdgePair{});
    }
}

// The limit is a length counted back from the latest edge: with that edge at 1000 us and endUs
// 200, edges after 800 us go. Zero or less cuts nothing.
void trimEnd(Channels& channels, std::int32_t endUs) {
    if (endUs <= 0) {
        return;
    }
    // Found once before any channel is cut, so all channels share the same cut time.
    const std::optional<std::int64_t> end = latestEdgeUs(channels);
    if (!end) {
        return;
    }
    const std::int64_t cut = *end - endUs;
    for (ChannelRecord& channel : channels) {
        if (!hasMode(channel)) {
            continue;
        }
        const auto kept =
            std::remove_if(channel.edges.begin(), channel.edges.end(),
                           [&](const EdgePair& row) { return pastLimit(channel, row, cut); });
        std::fill(kept, channel.edges.end(), EdgePair{});
    }
}

// Subtracts the smallest overflow count in the three first rows from every row. Tick counts stay
// as they are, so times move by whole overflows and the gaps between edges are kept.
bool adjustOrigin(Channels& channels, std::int32_t* subtracted) {
    std::int32_t least = std::numeric_limits<std::int32_t>::max();
    for (const ChannelRecord& channel : channels) {
        least =
            std::min({least, channel.edges[0].risingOverflows, channel.edges[0].fallingOverflows});
    }
    // Subtracts in 64 bits, where the difference cannot overflow: 2147483647 less -1 is
    // 2147483648, which does not fit 32 bits and is refused.
    const auto fits = [least](std::int32_t count) {
        const std::int64_t moved = std::int64_t{count} - least;
        return moved >= std::numeric_limits<std::int32_t>::min() &&
               moved <= std::numeric_limits<std::int32_t>::max();
    };
    // All rows are checked before any is changed, so a false return leaves the channels untouched
    // and the subtractions below cannot overflow.
    for (const ChannelRecord& channel : channels) {
        for (const EdgePair& row : channel.edges) {
            if (!fits(row.risingOverflows) || !fits(row.fallingOverflows)) {
                return false;
            }
        }
    }
    for (ChannelRecord& channel : channels) {
        for (EdgePair& row : channel.edges) {
            row.risingOverflows -= least;
            row.fallingOverflows -= least;
        }
    }
    if (subtracted != nullptr) {
        *subtracted = least;
    }
    return true;
}

TrimOutcome trimCapture(Channels& channels, const TrimLimits& limits) {
    // The work is done on a copy, so a refused origin adjustment also discards the two cuts and
    // the caller's data stays unchanged.
    Channels trimmed = channels;
    trimStart(trimmed, limits.startUs);
    trimEnd(trimmed, limits.endUs);
    std::int32_t subtracted = 0;
    if (limits.adjustOrigin && !adjustOrigin(trimmed, &subtracted)) {
        return {false,
                "No se puede «Ajustar a minimo Inicio»: alguna cuenta RTCC saldría del "
                "rango de 32 bits. No se ha cambiado ningún dato.",
                0};
    }
    channels = trimmed;
    // The last value is the shift in ticks, negative when times moved earlier: 2 overflows
    // subtracted give -131072. It is 0 when no adjustment was asked for.
    return {true, {}, -kTicksPerOverflow * subtracted};
}

} // namespace capture
