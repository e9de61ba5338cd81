#include "capture/trim.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace capture {

namespace {

// The row's tested edge lies strictly after the limit: the rising edge with Raise, the falling
// edge with Fall, either one when both are set.
bool pastLimit(const TChannelData& channel, const TEdgePair& row, std::int64_t limitUs) {
    return (channel.Raise && EdgeTimeUs(row.RaiseRtcc, row.RaiseTime) > limitUs) ||
           (channel.Fall && EdgeTimeUs(row.FallRtcc, row.FallTime) > limitUs);
}

bool hasMode(const TChannelData& channel) {
    return channel.Raise || channel.Fall;
}

std::optional<std::int64_t> latestEdgeUs(const TChannels& channels) {
    std::optional<std::int64_t> latest;
    for (const TChannelData& channel : channels) {
        for (const TEdgePair& row : channel.Edges) {
            if (!RowPresent(row)) {
                continue;
            }
            const std::int64_t later = std::max(EdgeTimeUs(row.RaiseRtcc, row.RaiseTime),
                                                EdgeTimeUs(row.FallRtcc, row.FallTime));
            latest = latest ? std::max(*latest, later) : later;
        }
    }
    return latest;
}

} // namespace

void TrimStart(TChannels& channels, std::int32_t startUs) {
    for (TChannelData& channel : channels) {
        if (!hasMode(channel)) {
            continue;
        }
        const auto first =
            std::find_if(channel.Edges.begin(), channel.Edges.end(),
                         [&](const TEdgePair& row) { return pastLimit(channel, row, startUs); });
        if (first == channel.Edges.end() || first == channel.Edges.begin()) {
            continue;
        }
        const auto kept = std::move(first, channel.Edges.end(), channel.Edges.begin());
        std::fill(kept, channel.Edges.end(), TEdgePair{});
    }
}

void TrimEnd(TChannels& channels, std::int32_t endUs) {
    if (endUs <= 0) {
        return;
    }
    const std::optional<std::int64_t> end = latestEdgeUs(channels);
    if (!end) {
        return;
    }
    const std::int64_t cut = *end - endUs;
    for (TChannelData& channel : channels) {
        if (!hasMode(channel)) {
            continue;
        }
        const auto kept =
            std::remove_if(channel.Edges.begin(), channel.Edges.end(),
                           [&](const TEdgePair& row) { return pastLimit(channel, row, cut); });
        std::fill(kept, channel.Edges.end(), TEdgePair{});
    }
}

bool AdjustOrigin(TChannels& channels) {
    std::int32_t least = std::numeric_limits<std::int32_t>::max();
    for (const TChannelData& channel : channels) {
        least = std::min({least, channel.Edges[0].RaiseRtcc, channel.Edges[0].FallRtcc});
    }
    const auto fits = [least](std::int32_t count) {
        const std::int64_t moved = std::int64_t{count} - least;
        return moved >= std::numeric_limits<std::int32_t>::min() &&
               moved <= std::numeric_limits<std::int32_t>::max();
    };
    for (const TChannelData& channel : channels) {
        for (const TEdgePair& row : channel.Edges) {
            if (!fits(row.RaiseRtcc) || !fits(row.FallRtcc)) {
                return false;
            }
        }
    }
    for (TChannelData& channel : channels) {
        for (TEdgePair& row : channel.Edges) {
            row.RaiseRtcc -= least;
            row.FallRtcc -= least;
        }
    }
    return true;
}

TrimOutcome TrimCapture(TChannels& channels, const TrimLimits& limits) {
    TChannels trimmed = channels;
    TrimStart(trimmed, limits.startUs);
    TrimEnd(trimmed, limits.endUs);
    if (limits.adjustOrigin && !AdjustOrigin(trimmed)) {
        return {false, "No se puede «Ajustar a minimo Inicio»: alguna cuenta RTCC saldría del "
                       "rango de 32 bits. No se ha cambiado ningún dato."};
    }
    channels = trimmed;
    return {true, {}};
}

} // namespace capture
