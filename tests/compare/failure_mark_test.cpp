/*
 * Checks which difference of a comparison becomes the mark set on the current capture. Small
 * three-channel captures are compared as recorded, with no tolerance, and the result goes through
 * firstFailureMark. Time decides, and a difference in options alone, having no time, gives no
 * mark.
 */
#include "compare/failure_mark.h"

#include "tests/capture/capture_builder.h"

#include <gtest/gtest.h>

namespace {

using capture_test::channel;
using capture_test::row;

// Channel 1 on rising edges with pulses at 1000 and 3000 us; channel 2 with one at 2000 us.
capture::Channels reference() {
    return {channel(true, false, {row(1000, 1500), row(3000, 3500)}),
            channel(true, false, {row(2000, 2500)}), channel(true, false, {}, false)};
}

// The mark expected is at 2100 us, 10500 ticks: where the current capture has the rise, not the
// reference's 2000 us. Channel 1's rise moved too, but at 3100 us, so choosing by channel order
// would fail here.
TEST(FailureMark, TheEarliestDifferenceInTheCurrentCaptureIsMarked) {
    const compare::ComparisonSettings none{{compare::AlignmentMode::None, 0}, 0};
    capture::Channels lateSecond = reference();
    lateSecond[1].edges[0] = row(2100, 2500); // channel 2's rise 100 us late
    lateSecond[0].edges[1] = row(3100, 3500); // channel 1's second rise too, later still
    capture::Channels inverted = reference();
    inverted[0].inverted = true;
    capture::packOptions(inverted[0]);
    const struct {
        const char* name;
        capture::Channels current;
        std::optional<capture::CaptureMark> mark;
    } cases[] = {
        {"the same capture", reference(), std::nullopt},
        {"two moved rises", lateSecond,
         capture::CaptureMark{2100 * 5, "diferencia", "Canal2: flanco de subida desplazado"}},
        {"only an option differs", inverted, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compare::firstFailureMark(compare::compareCaptures(reference(), c.current, none)),
                  c.mark)
            << c.name;
    }
}

} // namespace
