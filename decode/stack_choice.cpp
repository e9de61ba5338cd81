/*
 * Converts between decoder choices and their text form: one function writes a choice as a stack,
 * two others split and join a blank-separated list of stacks. decodersOver matches decoders by
 * what they read and give. Nothing is kept between calls.
 */
#include "decode/stack_choice.h"

#include <algorithm>

namespace decode {

std::string stackOfChoice(const StackChoice& choice) {
    if (choice.decoder == nullptr) {
        return {};
    }
    const DecoderInfo& d = *choice.decoder;
    std::string text = d.id;
    // Values pair with the decoder's channels and options by index, and surplus ones on either
    // side are ignored. A decoder "uart" with channel "rx" at 0 and option "baudrate" changed to
    // 115200 gives "uart:rx=1:baudrate=115200".
    for (std::size_t i = 0; i < d.channels.size() && i < choice.channels.size(); ++i) {
        if (choice.channels[i] >= 0 && choice.channels[i] <= 2) {
            text += ':' + d.channels[i].id + '=' + std::to_string(choice.channels[i] + 1);
        }
    }
    for (std::size_t i = 0; i < d.options.size() && i < choice.options.size(); ++i) {
        if (!choice.options[i].empty() && choice.options[i] != d.options[i].defaultValue) {
            text += ':' + d.options[i].id + '=' + choice.options[i];
        }
    }
    if (!choice.stacked.empty()) {
        text += ',' + choice.stacked;
    }
    return text;
}

// The pointers go into all, so they hold only while that vector lives and is not changed.
std::vector<const DecoderInfo*> decodersOver(const std::vector<DecoderInfo>& all,
                                             const DecoderInfo& below) {
    std::vector<const DecoderInfo*> over;
    for (const DecoderInfo& d : all) {
        const bool reads = std::any_of(d.inputs.begin(), d.inputs.end(), [&](const auto& input) {
            return std::find(below.outputs.begin(), below.outputs.end(), input) !=
                   below.outputs.end();
        });
        if (reads) {
            over.push_back(&d);
        }
    }
    return over;
}

std::vector<std::string> splitStacks(std::string_view text) {
    std::vector<std::string> stacks;
    std::size_t from = 0;
    while (from < text.size()) {
        // Runs of blanks count as one separator and those at the ends are dropped: " a  b " gives
        // "a" and "b", which joinStacks writes as "a b".
        const std::size_t start = text.find_first_not_of(" \t", from);
        if (start == std::string_view::npos) {
            break;
        }
        const std::size_t end = text.find_first_of(" \t", start);
        stacks.emplace_back(
            text.substr(start, end == std::string_view::npos ? text.npos : end - start));
        from = end == std::string_view::npos ? text.size() : end;
    }
    return stacks;
}

std::string joinStacks(const std::vector<std::string>& stacks) {
    std::string text;
    for (const std::string& stack : stacks) {
        text += (text.empty() ? "" : " ") + stack;
    }
    return text;
}

} // namespace decode
