#include "display/diagram_geometry.h"
#include "display/pointer_pulse.h"

#include "tests/capture/capture_builder.h"

#include <gtest/gtest.h>

#include <optional>

namespace display {
namespace {

using capture_test::channel;
using capture_test::row;

TEST(ChannelAtRow, TheBandsBetweenTheirBorders) {
    const struct {
        std::int64_t y;
        std::optional<int> channel;
    } cases[] = {
        {-1, {}}, {0, {}},  {14, {}},  {15, 0},   {25, 0},  {126, 0}, {127, {}}, {139, {}},
        {140, 1}, {250, 1}, {251, {}}, {265, {}}, {266, 2}, {375, 2}, {376, {}}, {414, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(channelAtRow(c.y), c.channel) << c.y;
    }
}

// At "1 mS" (10 us per pixel) column x stands for x * 10 us.
TEST(PulseUnderPointer, ThePulseOfTheBandAtTheColumnsTime) {
    const DrawnTraces drawn = drawnTraces(capture_test::demoLike(), 10);

    // Channel 1's first pulse is high from 1 ms to 6 ms, in a 5 ms / 5 ms period.
    const auto square = pulseUnderPointer(drawn, 300, 70);
    ASSERT_TRUE(square);
    EXPECT_EQ(square->channel, 0);
    EXPECT_TRUE(square->figures.high);
    EXPECT_EQ(square->figures.fromTicks, 1000 * 5);
    EXPECT_EQ(square->figures.toTicks, 6000 * 5);
    EXPECT_EQ(square->figures.highTicks, 5000 * 5);
    EXPECT_EQ(square->figures.lowTicks, 5000 * 5);

    // Channel 2 (PWM): 2 ms high from 2 ms, then 18 ms low; channel 3 idle high before its first
    // burst.
    const auto pwm = pulseUnderPointer(drawn, 300, 200);
    ASSERT_TRUE(pwm);
    EXPECT_EQ(pwm->channel, 1);
    EXPECT_EQ(pwm->figures.highTicks, 2000 * 5);
    EXPECT_EQ(pwm->figures.lowTicks, 18000 * 5);
    const auto idle = pulseUnderPointer(drawn, 300, 320);
    ASSERT_TRUE(idle);
    EXPECT_EQ(idle->channel, 2);
    EXPECT_TRUE(idle->figures.high);
    EXPECT_TRUE(idle->figures.beforeFirstPeriod);

    // The edge at 1 ms is column 100: left of it the level is low, from it on high.
    EXPECT_FALSE(pulseUnderPointer(drawn, 99, 70)->figures.high);
    EXPECT_TRUE(pulseUnderPointer(drawn, 100, 70)->figures.high);

    // Between the bands there is no pulse.
    EXPECT_FALSE(pulseUnderPointer(drawn, 300, 130));
    EXPECT_FALSE(pulseUnderPointer(drawn, 300, 5));
}

TEST(PulseUnderPointer, OnlyWhatTheRedrawDrew) {
    capture::Channels channels{channel(true, false, {row(1000, 6000)}),
                               channel(true, false, {row(1000, 6000)}, false),
                               channel(false, false, {row(1000, 6000)})};

    const DrawnTraces drawn = drawnTraces(channels, 0.5);
    EXPECT_EQ(drawn.usPerPixel, 0.5);
    // At 0.5 us per pixel 3 ms is column 6000.
    ASSERT_TRUE(pulseUnderPointer(drawn, 6000, 50));
    EXPECT_EQ(pulseUnderPointer(drawn, 6000, 50)->figures.fromTicks, 1000 * 5);
    // An inactive channel draws no trace; one with neither edge mode draws no edge.
    EXPECT_FALSE(pulseUnderPointer(drawn, 6000, 200));
    const auto flat = pulseUnderPointer(drawn, 6000, 300);
    ASSERT_TRUE(flat);
    EXPECT_FALSE(flat->figures.fromTicks || flat->figures.toTicks);

    // What was drawn stays as drawn when the tables change afterwards.
    channels[0].edges[0] = row(2000, 2500);
    EXPECT_EQ(pulseUnderPointer(drawn, 6000, 50)->figures.fromTicks, 1000 * 5);

    // Nothing drawn yet: no scale, no pulse.
    EXPECT_FALSE(pulseUnderPointer(DrawnTraces{}, 10, 50));
}

} // namespace
} // namespace display
