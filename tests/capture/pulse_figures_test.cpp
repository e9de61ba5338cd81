/*
 * Checks the figures worked out from a channel's timeline: pulseAt for the stretch under one
 * moment, and channelStatistics for the whole capture. In both, the edge rows first go through
 * channelTimeline, so a fault there shows here too. Times are written in microseconds and compared
 * in ticks of 0.2 us. A figure that lacks one of its bounding edges is expected to be absent, not
 * 0.
 */
#include "capture/channel_stats.h"
#include "capture/pulse_figures.h"

#include "capture_builder.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using capture_test::channel;
using capture_test::row;
using capture_test::Rows;
using Ticks = std::optional<std::int64_t>;

// Integer arithmetic keeps expected ticks exact; a fraction of a microsecond has to be written in
// ticks directly, as the case with a 1 us pulse every 2 us does.
constexpr std::int64_t us(std::int64_t microseconds) {
    return microseconds * 5;
}

const Rows kSquare{row(1000, 6000), row(11000, 16000), row(21000, 26000)};

// The figures expected when nothing of the period is known.
struct Expected {
    bool high;
    // The edges that bound the level stretch under the time. One is empty when no edge lies on
    // that side, so a channel without edges has neither.
    Ticks from, to;
    // True also between a fall at 0 and the first rise of a Raise channel: there is an edge before
    // the time, but no period has started yet.
    bool beforeFirstPeriod = false;
    // The two parts of the period around the time, whichever of them the time falls in. In the
    // last pulse of the square wave the high part is known and the low part is not, because no
    // later rise closes it.
    Ticks highTicks{}, lowTicks{};
};

TEST(PulseAt, FiguresOfThePulseUnderATime) {
    const struct {
        const char* name;
        capture::ChannelRecord channel;
        // In ticks. A time exactly on an edge belongs to the stretch that edge opens: at 6000 us
        // the square wave is already low.
        std::int64_t at;
        Expected expected;
    } cases[] = {
        {"square: in a high pulse",
         channel(true, false, kSquare),
         us(3000),
         {true, us(1000), us(6000), false, us(5000), us(5000)}},
        {"square: in the gap after it",
         channel(true, false, kSquare),
         us(8000),
         {false, us(6000), us(11000), false, us(5000), us(5000)}},
        {"square: on a falling edge it has fallen",
         channel(true, false, kSquare),
         us(6000),
         {false, us(6000), us(11000), false, us(5000), us(5000)}},
        {"square: before the first edge",
         channel(true, false, kSquare),
         us(500),
         {false, {}, us(1000), true}},
        {"square: before the capture's start",
         channel(true, false, kSquare),
         us(-100),
         {false, {}, us(1000), true}},
        {"square: in the last pulse the gap is not known",
         channel(true, false, kSquare),
         us(23000),
         {true, us(21000), us(26000), false, us(5000), {}}},
        {"square: after the last edge",
         channel(true, false, kSquare),
         us(30000),
         {false, us(26000), {}, false, us(5000), {}}},
        {"both modes read as one signal",
         channel(true, true, kSquare),
         us(3000),
         {true, us(1000), us(6000), false, us(5000), us(5000)}},
        {"an inverted channel tells the level as drawn",
         channel(true, false, kSquare, true, true),
         us(3000),
         {true, us(1000), us(6000), false, us(5000), us(5000)}},
        {"PWM: the high pulse and the gap after it",
         channel(true, false, {row(2000, 4000), row(22000, 30000), row(42000, 58000)}),
         us(35000),
         {false, us(30000), us(42000), false, us(8000), us(12000)}},
        {"a single pulse",
         channel(true, false, {row(1000, 1600)}),
         us(1200),
         {true, us(1000), us(1600), false, us(600), {}}},
        {"Fall: the low pulse, then the high gap",
         channel(false, true, {row(100600, 100000), row(101600, 101000), row(102600, 102000)}),
         us(100800),
         {true, us(100600), us(101000), false, us(400), us(600)}},
        {"Fall: idle high before the first fall",
         channel(false, true, {row(100600, 100000), row(101600, 101000)}),
         us(50000),
         {true, {}, us(100000), true}},
        {"a missing falling half: from 0 to the first rise belongs to no period",
         channel(true, false, {row(1000, 1400), row(3000, 0)}),
         us(500),
         {false, us(0), us(1000), true}},
        {"a missing falling half: the first pulse and its gap make the period",
         channel(true, false, {row(1000, 1400), row(3000, 0)}),
         us(1200),
         {true, us(1000), us(1400), false, us(400), us(1600)}},
        {"exact to the tick: a 1 us pulse every 2 us",
         channel(true, false, {{0, 3, 0, 8}, {0, 13, 0, 21}}),
         5,
         {true, 3, 8, false, 5, 5}},
        {"no edges at all", channel(true, false, {}), us(100), {false, {}, {}, true}},
    };
    for (const auto& c : cases) {
        const capture::PulseFigures f = capture::pulseAt(capture::channelTimeline(c.channel), c.at);
        const Expected& e = c.expected;
        EXPECT_EQ(f.high, e.high) << c.name;
        EXPECT_EQ(f.fromTicks, e.from) << c.name;
        EXPECT_EQ(f.toTicks, e.to) << c.name;
        EXPECT_EQ(f.beforeFirstPeriod, e.beforeFirstPeriod) << c.name;
        EXPECT_EQ(f.highTicks, e.highTicks) << c.name;
        EXPECT_EQ(f.lowTicks, e.lowTicks) << c.name;
        // Period, frequency and duty need both parts, so they must be present together or absent
        // together. The assertions on has_value() also guard the dereferences below.
        const bool whole = e.highTicks && e.lowTicks;
        ASSERT_EQ(f.periodTicks.has_value(), whole) << c.name;
        ASSERT_EQ(f.frequencyHz.has_value(), whole) << c.name;
        ASSERT_EQ(f.dutyPercent.has_value(), whole) << c.name;
        if (whole) {
            const std::int64_t period = *e.highTicks + *e.lowTicks;
            EXPECT_EQ(*f.periodTicks, period) << c.name;
            // There are 5e6 ticks in a second. In the PWM case, 8000 us high and 12000 us low make
            // 100000 ticks, which gives 50 Hz and a duty of 40 %.
            EXPECT_DOUBLE_EQ(*f.frequencyHz, 5e6 / static_cast<double>(period)) << c.name;
            EXPECT_DOUBLE_EQ(*f.dutyPercent, 100.0 * static_cast<double>(*e.highTicks) /
                                                 static_cast<double>(period))
                << c.name;
        }
    }
}

// The halves are what matters: 1000.09 us is 5000.45 ticks and goes down to 5000, 1000.11 us is
// 5000.55 and goes up to 5001. A time before 0 keeps its sign.
TEST(PulseAt, PointerMicrosecondsToTheNearestTick) {
    EXPECT_EQ(capture::ticksAtUs(0.6), 3);
    EXPECT_EQ(capture::ticksAtUs(1000), 5000);
    EXPECT_EQ(capture::ticksAtUs(1000.09), 5000);
    EXPECT_EQ(capture::ticksAtUs(1000.11), 5001);
    EXPECT_EQ(capture::ticksAtUs(-0.2), -1);
}

// Takes microseconds and compares in ticks. Minimum and maximum must match exactly, so they have
// to be whole ticks; the mean gets a small tolerance because it may be a fraction, such as a sum
// divided by 49 or 31.
void expectSpan(const capture::SpanStats& span, int count, double minUs, double meanUs,
                double maxUs, const char* what) {
    EXPECT_EQ(span.count, count) << what;
    EXPECT_EQ(span.minTicks, static_cast<std::int64_t>(minUs * 5)) << what;
    EXPECT_EQ(span.maxTicks, static_cast<std::int64_t>(maxUs * 5)) << what;
    EXPECT_NEAR(span.meanTicks, meanUs * 5, 1e-6) << what;
}

TEST(ChannelStatistics, TheDemoWaveformsAsKnown) {
    const capture::Channels demo = capture_test::demoLike();
    // The index counts from 0, so stats(0) is the channel the comments elsewhere call channel 1.
    const auto stats = [&](int c) {
        return capture::channelStatistics(capture::channelTimeline(demo[c]));
    };

    // 100 Hz square: 100 pulses of 5 ms, 99 gaps of 5 ms between them.
    const capture::ChannelStats square = stats(0);
    EXPECT_EQ(square.edges, 200);
    EXPECT_EQ(square.pulses, 100);
    expectSpan(square.high, 100, 5000, 5000, 5000, "square high");
    // The low after the last pulse has no rise to end it, so it is left out of the count, the mean
    // and the periods.
    expectSpan(square.low, 99, 5000, 5000, 5000, "square low");
    EXPECT_EQ(square.periods, 99);
    EXPECT_DOUBLE_EQ(*square.meanPeriodTicks, us(10000));
    EXPECT_DOUBLE_EQ(*square.frequencyHz, 100);
    EXPECT_DOUBLE_EQ(*square.dutyPercent, 50);

    // 50 Hz PWM, duty 10 % to 90 % and back: highs of 2 to 18 ms, a period of exactly 20 ms.
    // The mean high is the mean duty (49.68 %) of 20 ms; each of the 49 gaps is 20 ms minus
    // the high before it, and the 49 whole periods hold all highs but the last (2 ms).
    const capture::ChannelStats pwm = stats(1);
    EXPECT_EQ(pwm.edges, 100);
    EXPECT_EQ(pwm.pulses, 50);
    expectSpan(pwm.high, 50, 2000, 9936, 18000, "pwm high");
    // In numbers: 49 periods last 980000 us and their highs 494800 us, which leaves 485200 us of
    // low, or about 9902.04 us per gap.
    expectSpan(pwm.low, 49, 2000, (49 * 20000 - (50 * 9936 - 2000)) / 49.0, 18000, "pwm low");
    EXPECT_EQ(pwm.periods, 49);
    EXPECT_DOUBLE_EQ(*pwm.meanPeriodTicks, us(20000));
    EXPECT_DOUBLE_EQ(*pwm.frequencyHz, 50);
    // The last high is left out here but counted in pwm.high, so the duty is about 50.49 % and not
    // the 49.68 % that the mean high alone would suggest.
    EXPECT_NEAR(*pwm.dutyPercent, 100.0 * (50 * 9936 - 2000) / (49 * 20000), 1e-9);

    // Four bursts of eight 600 us low pulses 1 ms apart, 250 ms from burst to burst: the highs
    // are 400 us inside a burst and 242.4 ms between bursts; periods run fall to fall.
    const capture::ChannelStats bursts = stats(2);
    EXPECT_EQ(bursts.edges, 64);
    EXPECT_EQ(bursts.pulses, 32);
    expectSpan(bursts.low, 32, 600, 600, 600, "bursts low");
    // Each of the four bursts has 7 highs between its 8 pulses, which makes 28, and 3 more lie
    // between bursts: 738400 us over 31 highs, about 23819.35 us.
    expectSpan(bursts.high, 31, 400, (28 * 400 + 3 * 242400) / 31.0, 242400, "bursts high");
    EXPECT_EQ(bursts.periods, 31);
    // The first fall is at 100000 us. The last burst starts 750000 us later and its eighth pulse
    // 7000 us after that, at 857000 us.
    EXPECT_DOUBLE_EQ(*bursts.meanPeriodTicks, us(857000 - 100000) / 31.0);
    EXPECT_NEAR(*bursts.dutyPercent, 100.0 * (28 * 400 + 3 * 242400) / 757000, 1e-9);
}

// One pulse gives a high time but no second rise, so the period, frequency and duty must stay
// empty instead of being estimated.
TEST(ChannelStatistics, WithoutAWholePeriodNothingIsMade) {
    const capture::ChannelStats single =
        capture::channelStatistics(capture::channelTimeline(channel(true, false, {row(10, 20)})));
    EXPECT_EQ(single.edges, 2);
    EXPECT_EQ(single.pulses, 1);
    expectSpan(single.high, 1, 10, 10, 10, "single high");
    // An empty span is told by its count; its minimum, mean and maximum are not compared.
    EXPECT_EQ(single.low.count, 0);
    EXPECT_EQ(single.periods, 0);
    EXPECT_FALSE(single.meanPeriodTicks || single.frequencyHz || single.dutyPercent);

    const capture::ChannelStats none =
        capture::channelStatistics(capture::channelTimeline(channel(true, false, {})));
    EXPECT_EQ(none.edges, 0);
    EXPECT_EQ(none.pulses, 0);
    EXPECT_EQ(none.high.count + none.low.count + none.periods, 0);
}

} // namespace
