/*
 * Maps the text of --align to an alignment, reading the channel text for the "channel" mode alone;
 * a refusal returns nothing and puts the usage message in error.
 */
#include "cli/check_options.h"

namespace cli {

std::optional<compare::Alignment> alignmentFromText(const std::string& mode,
                                                    const std::optional<std::string>& channelText,
                                                    std::string& error) {
    if (mode == "none") {
        return compare::Alignment{compare::AlignmentMode::None};
    }
    if (mode == "best") {
        return compare::Alignment{compare::AlignmentMode::Best};
    }
    if (mode == "first") {
        return compare::Alignment{compare::AlignmentMode::FirstEdge};
    }
    if (mode != "channel") {
        error = "--align necesita best, none, first o channel N, no '" + mode + "'";
        return std::nullopt;
    }
    // The size is tested before front(), which must not be called on an empty string.
    if (!channelText || channelText->size() != 1 || channelText->front() < '1' ||
        channelText->front() > '3') {
        error = "--align channel necesita el número del canal, 1, 2 o 3" +
                (channelText ? ", no '" + *channelText + "'" : std::string());
        return std::nullopt;
    }
    // The channel is stored counting from 0: "3" becomes 2.
    return compare::Alignment{compare::AlignmentMode::ChannelEdge, channelText->front() - '1'};
}

} // namespace cli
