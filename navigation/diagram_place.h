#pragma once

#include <cstdint>

// A place in the diagram a verdict leads to: a time on the current capture's own axis (the
// one its diagram is drawn on, in ticks of 0.2 us as recorded) and the channel it is on.
namespace navigation {

struct DiagramPlace {
    std::int64_t ticks = 0;
    int channel = 0; // 0..2

    bool operator==(const DiagramPlace&) const = default;
};

} // namespace navigation
