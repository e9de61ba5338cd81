/*
 * Writes alignments, offsets and tolerances as settings text and reads alignments and offsets
 * back. Both directions share the two prefixes and go through tenths of a microsecond, two to a
 * tick. Text that cannot be read comes back as nullopt, which storedAlignment turns into a default
 * Alignment.
 */
#include "compare/settings_keys.h"

#include "text/decimal_text.h"

namespace compare {

namespace {
constexpr const char* kChannelPrefix = "channel ";
constexpr const char* kOffsetPrefix = "offset ";
} // namespace

std::string alignmentKey(const Alignment& alignment) {
    switch (alignment.mode) {
    case AlignmentMode::None:
        return "none";
    case AlignmentMode::FirstEdge:
        return "first";
    case AlignmentMode::ChannelEdge:
        return kChannelPrefix + std::to_string(alignment.channel + 1);
    case AlignmentMode::Best:
        return "best";
    case AlignmentMode::Offset:
        // Ticks doubled are tenths of a microsecond: -62 ticks are -124 tenths, "offset -12.4".
        return kOffsetPrefix + text::tenthsText(alignment.offsetTicks * 2);
    }
    return {};
}

std::optional<Alignment> alignmentFromKey(const std::string& key) {
    if (key == "none") {
        return Alignment{AlignmentMode::None};
    }
    if (key == "first") {
        return Alignment{AlignmentMode::FirstEdge};
    }
    if (key == "best") {
        return Alignment{AlignmentMode::Best};
    }
    if (key.starts_with(kOffsetPrefix)) {
        const std::optional<std::int64_t> ticks =
            offsetTicksFromText(key.substr(std::string(kOffsetPrefix).size()));
        if (ticks) {
            return Alignment{AlignmentMode::Offset, 0, *ticks};
        }
        return std::nullopt;
    }
    // Each candidate is built as alignmentKey writes it and compared whole, so "channel 01"
    // matches nothing.
    for (int channel = 0; channel < capture::kChannelCount; ++channel) {
        if (key == kChannelPrefix + std::to_string(channel + 1)) {
            return Alignment{AlignmentMode::ChannelEdge, channel};
        }
    }
    return std::nullopt;
}

Alignment storedAlignment(const std::string& alignment, const std::string& earlierAlign) {
    if (!alignment.empty()) {
        // A non-empty newer text decides alone: when it cannot be read the default is used and
        // earlierAlign is not consulted.
        return alignmentFromKey(alignment).value_or(Alignment{});
    }
    if (earlierAlign == "first") {
        return Alignment{};
    }
    return alignmentFromKey(earlierAlign).value_or(Alignment{});
}

std::optional<std::int64_t> offsetTicksFromText(const std::string& text) {
    const std::optional<std::int64_t> tenths = text::tenthsFromText(text);
    if (!tenths) {
        return std::nullopt;
    }
    // To the nearest tick, halves away from zero: 0.1 us is half a tick.
    const std::int64_t magnitude = *tenths < 0 ? -*tenths : *tenths;
    // 3 tenths are 1.5 ticks and give (3 + 1) / 2 = 2; 4 tenths give 5 / 2 = 2 as well. Working on
    // the magnitude makes -3 give -2.
    const std::int64_t ticks = (magnitude + 1) / 2;
    return *tenths < 0 ? -ticks : ticks;
}

std::string toleranceKey(std::int64_t toleranceTenthsUs) {
    return text::tenthsText(toleranceTenthsUs);
}

} // namespace compare
