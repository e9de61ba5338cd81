#pragma once

#include "decode/annotation.h"

#include <cstdint>
#include <string>
#include <vector>

// The decoded annotations as labelled boxes along the channels they decode, for the columns of
// the diagram in view. Each channel gives its decoders' rows a lane each, in the order they
// first speak, up to kMaxLanes (later rows share the last). At a coarse scale a lane's
// annotations that would overlap, or that are too narrow to hold a character (narrower than
// kMinBoxColumns, or than a character and three columns) and lie within that width of the box
// before, join into one box that says how many it holds, so boxes never draw over each other
// and none is an unreadable sliver.
namespace decode {

inline constexpr int kMaxLanes = 6;
inline constexpr std::int64_t kMinBoxColumns = 4;

struct AnnotationBox {
    std::int64_t firstColumn = 0; // inclusive
    std::int64_t lastColumn = 0;  // inclusive
    int channel = 0;
    int lane = 0;
    std::string text; // the longest text that fits, "" when none does
    int count = 1;    // annotations joined in the box

    bool operator==(const AnnotationBox&) const = default;
};

// The text of a box columns wide, at charColumns columns a character with a column of margin
// each side: the longest of texts (longest first, as decoders give them) that fits, else "".
std::string fittingText(const std::vector<std::string>& texts, std::int64_t columns,
                        int charColumns);

// The boxes that reach into columns first..last at halfUsPerPixel (> 0) half microseconds a
// column, in lane order then column order. A column is ticksPixelX of a time, as the traces'.
std::vector<AnnotationBox> annotationBoxes(const Decoded& decoded, std::int64_t halfUsPerPixel,
                                           std::int64_t first, std::int64_t last, int charColumns);

// The annotations on channel whose span holds tick, narrowest first.
std::vector<const Annotation*> annotationsAt(const Decoded& decoded, int channel,
                                             std::int64_t tick);

} // namespace decode
