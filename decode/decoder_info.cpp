/*
 * Decides from a decoder's description whether three channels are enough for it, filters and sorts
 * a list by that, and prints the list as text. usableDecoders relies on the two predicates, and
 * the listing uses readsChannels to tell stacked decoders apart.
 */
#include "decode/decoder_info.h"

#include <algorithm>

namespace decode {

bool DecoderInfo::readsChannels() const {
    return std::find(inputs.begin(), inputs.end(), "logic") != inputs.end();
}

bool DecoderInfo::fitsThreeChannels() const {
    // Optional channels do not count: two required and four optional ones still fit.
    const auto required = std::count_if(channels.begin(), channels.end(),
                                        [](const DecoderChannel& c) { return c.required; });
    return required <= 3;
}

std::vector<DecoderInfo> usableDecoders(std::vector<DecoderInfo> all) {
    // The channel count matters only to decoders that read "logic"; one that reads another
    // decoder's output stays whatever it declares.
    std::erase_if(all,
                  [](const DecoderInfo& d) { return d.readsChannels() && !d.fitsThreeChannels(); });
    std::sort(all.begin(), all.end(),
              [](const DecoderInfo& a, const DecoderInfo& b) { return a.id < b.id; });
    return all;
}

std::vector<std::string> decoderListing(const std::vector<DecoderInfo>& decoders) {
    std::vector<std::string> lines;
    for (const DecoderInfo& d : decoders) {
        lines.push_back(d.id + "  " + d.longName + ": " + d.description);
        // Only a stacked decoder gets the "sobre" line, naming the outputs it can sit on.
        if (!d.readsChannels() && !d.inputs.empty()) {
            std::string over;
            for (const std::string& input : d.inputs) {
                over += (over.empty() ? "" : ", ") + input;
            }
            lines.push_back("    sobre: " + over);
        }
        if (!d.channels.empty()) {
            std::string list;
            for (const DecoderChannel& c : d.channels) {
                list += (list.empty() ? "" : ", ") + c.id + (c.required ? " (obligatorio)" : "");
            }
            lines.push_back("    canales: " + list);
        }
        for (const DecoderOption& o : d.options) {
            std::string line = "    " + o.id + "=" + o.defaultValue + "  " + o.description;
            // Without listed values the line ends at the description; with them it ends like "
            // (none, odd, even)".
            if (!o.values.empty()) {
                std::string values;
                for (const std::string& v : o.values) {
                    values += (values.empty() ? "" : ", ") + v;
                }
                line += " (" + values + ")";
            }
            lines.push_back(line);
        }
    }
    return lines;
}

} // namespace decode
