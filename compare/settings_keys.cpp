/*
 * Turns comparison settings into the text kept for them, and alignment text back into an
 * alignment. Both directions build a channel's key from the same prefix and one-based number, so
 * they change together.
 */
#include "compare/settings_keys.h"

#include "text/decimal_text.h"

namespace compare {

namespace {
constexpr const char* kChannelPrefix = "channel ";
} // namespace

std::string alignmentKey(const Alignment& alignment) {
    switch (alignment.mode) {
    case AlignmentMode::None:
        return "none";
    case AlignmentMode::FirstEdge:
        return "first";
    case AlignmentMode::ChannelEdge:
        return kChannelPrefix + std::to_string(alignment.channel + 1);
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
    for (int channel = 0; channel < capture::kChannelCount; ++channel) {
        // Keys count channels from 1: "channel 3" gives channel 2, while "channel 03" matches no
        // text built here.
        if (key == kChannelPrefix + std::to_string(channel + 1)) {
            return Alignment{AlignmentMode::ChannelEdge, channel};
        }
    }
    return std::nullopt;
}

std::string toleranceKey(std::int64_t toleranceTenthsUs) {
    return text::tenthsText(toleranceTenthsUs);
}

} // namespace compare
