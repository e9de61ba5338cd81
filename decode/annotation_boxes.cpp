#include "decode/annotation_boxes.h"

#include "capture/channel_data.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>
#include <tuple>

namespace decode {

namespace {

// ticksPixelX's rule (display/pixel_x.h): the nearest column, an exact half rounding up.
std::int64_t columnOf(std::int64_t ticks, std::int64_t halfUsPerPixel) {
    return capture::floorDiv(4 * ticks + 5 * halfUsPerPixel, 10 * halfUsPerPixel);
}

std::string countText(int count) {
    return "(" + std::to_string(count) + ")";
}

} // namespace

std::string fittingText(const std::vector<std::string>& texts, std::int64_t columns,
                        int charColumns) {
    const std::int64_t room = columns - 2;
    for (const std::string& text : texts) {
        // UTF-8 characters, not bytes.
        const auto characters = std::count_if(text.begin(), text.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        });
        if (static_cast<std::int64_t>(characters) * charColumns <= room) {
            return text;
        }
    }
    return {};
}

namespace {

// An annotation in its lane, over its columns.
struct Placed {
    const Annotation* annotation;
    int lane;
    std::int64_t firstColumn;
    std::int64_t lastColumn;
};

// The annotations over columns first to last, each in its lane, in lane order on each channel.
std::vector<Placed> placedInView(const Decoded& decoded, std::int64_t halfUsPerPixel,
                                 std::int64_t first, std::int64_t last) {
    // Lanes per channel: each (stack, decoder, row) in the order it first appears.
    std::array<std::map<std::tuple<int, std::string_view, std::string_view>, int>, 3> lanes;
    std::vector<Placed> placed;
    for (const Annotation& a : decoded.annotations) {
        auto& channelLanes = lanes[static_cast<std::size_t>(std::clamp(a.channel, 0, 2))];
        const auto key =
            std::make_tuple(a.stack, std::string_view(a.decoder), std::string_view(a.row));
        auto found = channelLanes.find(key);
        if (found == channelLanes.end()) {
            const int lane = std::min(static_cast<int>(channelLanes.size()), kMaxLanes - 1);
            found = channelLanes.emplace(key, lane).first;
        }
        const std::int64_t from = columnOf(a.startTick, halfUsPerPixel);
        const std::int64_t to = std::max(from, columnOf(a.endTick, halfUsPerPixel) - 1);
        if (to >= first && from <= last) {
            placed.push_back({&a, found->second, from, to});
        }
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return std::tie(a.annotation->channel, a.lane, a.firstColumn) <
               std::tie(b.annotation->channel, b.lane, b.firstColumn);
    });
    return placed;
}

} // namespace

std::vector<AnnotationBox> annotationBoxes(const Decoded& decoded, std::int64_t halfUsPerPixel,
                                           std::int64_t first, std::int64_t last, int charColumns) {
    const std::vector<Placed> placed = placedInView(decoded, halfUsPerPixel, first, last);
    // A box too narrow for one character and its margins reads as nothing: it joins too.
    const std::int64_t narrowest = std::max<std::int64_t>(kMinBoxColumns, charColumns + 3);
    std::vector<AnnotationBox> boxes;
    std::vector<const Annotation*> firsts; // each box's first annotation, for its text
    for (const Placed& p : placed) {
        AnnotationBox* open = boxes.empty() ? nullptr : &boxes.back();
        const bool sameLane =
            open != nullptr && open->channel == p.annotation->channel && open->lane == p.lane;
        const bool narrow = p.lastColumn - p.firstColumn + 1 < narrowest;
        const bool openNarrow = sameLane && open->lastColumn - open->firstColumn + 1 < narrowest;
        // Overlapping boxes join; so does a narrow one with a box close by. Boxes that only
        // touch stay apart, as a UART's bits do.
        const bool overlaps = sameLane && p.firstColumn <= open->lastColumn;
        const bool close =
            sameLane && (narrow || openNarrow) && p.firstColumn <= open->lastColumn + narrowest;
        if (overlaps || close) {
            open->lastColumn = std::max(open->lastColumn, p.lastColumn);
            ++open->count;
            continue;
        }
        boxes.push_back({p.firstColumn, p.lastColumn, p.annotation->channel, p.lane, {}, 1});
        firsts.push_back(p.annotation);
    }
    // The texts once the boxes are whole: a joined box says how many it holds.
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        AnnotationBox& box = boxes[k];
        const std::int64_t columns = box.lastColumn - box.firstColumn + 1;
        box.text = box.count > 1 ? fittingText({countText(box.count)}, columns, charColumns)
                                 : fittingText(firsts[k]->texts, columns, charColumns);
    }
    return boxes;
}

std::vector<const Annotation*> annotationsAt(const Decoded& decoded, int channel,
                                             std::int64_t tick) {
    std::vector<const Annotation*> found;
    for (const Annotation& a : decoded.annotations) {
        if (a.channel == channel && a.startTick <= tick &&
            tick <= std::max(a.endTick, a.startTick)) {
            found.push_back(&a);
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const Annotation* a, const Annotation* b) {
        return a->endTick - a->startTick < b->endTick - b->startTick;
    });
    return found;
}

} // namespace decode
