/*
 * Checks how a count of a clock's own units becomes ticks, hertz, microseconds and printed text.
 * The tests walk tables of clocks and counts, so a new unit or edge case is one more row. Ticks
 * and hertz are compared as exact ratios, microseconds as doubles, and the texts down to their
 * last digit.
 */
#include "rules/signal_clock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using rules::Ratio;
using rules::SignalClock;

// Units as whole femtoseconds. The coarsest clock below, 100 s, is 10^17 of them and still fits 64
// bits.
constexpr std::int64_t kFs = 1;
constexpr std::int64_t kNs = 1'000'000;
constexpr std::int64_t kUs = 1'000'000'000;
constexpr std::int64_t kMs = 1'000'000'000'000;
constexpr std::int64_t kS = 1'000'000'000'000'000;

// The default clock's unit is one tick of 200 ns: 100 units are 20 µs, and so 50000 Hz.
const SignalClock kProbe{};

TEST(SignalClock, LengthsInTicksAndFrequenciesExactly) {
    // Units times unitFs, divided by the 200,000,000 fs of a tick, gives the ticks: 501 ns is
    // 501/200. The hertz are 10^15 over the same femtoseconds; 3 units of 100 ns give
    // 10,000,000/3, which no decimal could hold exactly.
    const struct {
        SignalClock clock;
        std::int64_t units;
        Ratio ticks;
        Ratio hertz;
    } cases[] = {
        {kProbe, 100, Ratio(100), Ratio(50000)},
        {{kNs}, 501, Ratio(501, 200), Ratio(1'000'000'000'000, 501'000)},
        {{100 * kNs}, 3, Ratio(3, 2), Ratio(10'000'000, 3)},
        {{kFs}, 1, Ratio(1, 200'000'000), Ratio(1'000'000'000'000'000)},
        {{kUs}, 3, Ratio(15), Ratio(1'000'000, 3)},
        {{10 * kMs}, 2, Ratio(100000), Ratio(50)},
        {{100 * kS}, 1, Ratio(500'000'000), Ratio(1, 100)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rules::ticksOf(c.clock, c.units), c.ticks) << c.clock.unitFs;
        EXPECT_EQ(rules::frequencyOf(c.clock, c.units), c.hertz) << c.clock.unitFs;
    }
}

// A dump's times are written with every digit its unit has; the probe's as ever.
TEST(SignalClock, TimesAsTheReportsWriteThem) {
    const struct {
        SignalClock clock;
        std::int64_t units;
        const char* text;
    } times[] = {
        {kProbe, 5005, "1.001 ms"},
        {kProbe, 3, "0.6 µs"},
        {{kNs}, 850, "850 ns"},
        {{kNs}, 12'345'678, "12.345678 ms"},
        {{kNs}, 1'000'000'001, "1.000000001 s"},
        {{kFs}, 1, "0.000001 ns"},
        {{100 * kNs}, 2, "200 ns"},
        {{100 * kNs}, 10'000'001, "1.0000001 s"},
        {{kS}, 3, "3 s"},
        // 10^6 s of femtoseconds pass 64 bits.
        {{kS}, 1'000'000'000'000, "1000000000000 s"},
        {{kNs}, 0, "0 ns"},
    };
    for (const auto& c : times) {
        EXPECT_EQ(rules::timeText(c.clock, c.units), c.text) << c.units;
    }
    // Lengths come in ticks whatever the clock, but the clock still chooses the wording: 5/2 ticks
    // are 500 ns, written "0.5 µs" for the default clock, while a nanosecond clock writes 501/200
    // ticks as "501 ns".
    const struct {
        SignalClock clock;
        Ratio ticks;
        const char* text;
    } lengths[] = {
        {kProbe, Ratio(5, 2), "0.5 µs"},
        {{kNs}, Ratio(501, 200), "501 ns"},
        {{kNs}, Ratio(99000), "19.8 ms"},
        // A limit finer than a femtosecond is written to the nearest one.
        {{kFs}, Ratio(1, 3), "66.666667 ns"},
    };
    for (const auto& c : lengths) {
        EXPECT_EQ(rules::lengthText(c.clock, c.ticks), c.text) << c.ticks.toDouble();
    }
}

// The nearest double to the exact time: for this program's own dump, in 100 ns units, the same
// double as the capture's tenths / 10, so the two documents agree to the bit.
TEST(SignalClock, MicrosecondsAreTheNearestDouble) {
    // These counts are exact as doubles, the largest being 2^48 - 2, so the one division by 10
    // rounds once and gives the nearest double to compare with.
    for (const std::int64_t units : {std::int64_t{1}, std::int64_t{3}, std::int64_t{123'456'789},
                                     std::int64_t{281'474'976'710'654}, std::int64_t{-12'346}}) {
        EXPECT_EQ(rules::microsecondsOf({100 * kNs}, units), static_cast<double>(units) / 10)
            << units;
    }
    EXPECT_EQ(rules::microsecondsOf({kFs}, 1), 1e-9);
    EXPECT_EQ(rules::microsecondsOf({kNs}, 1'000'000'001), 1000000.001);
    EXPECT_EQ(rules::microsecondsOf(Ratio(501, 200)), 0.501);
}

TEST(SignalClock, UnitsByName) {
    const struct {
        std::int64_t unitFs;
        const char* text;
    } cases[] = {
        {kFs, "1 fs"},         {100 * kFs, "100 fs"}, {kNs, "1 ns"},
        {100 * kNs, "100 ns"}, {kUs, "1 µs"},         {10 * kMs, "10 ms"},
        {100 * kS, "100 s"},   {1000, "1 ps"},        {200'000'000, "0.2 µs"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rules::unitText({c.unitFs}), c.text) << c.unitFs;
    }
}

} // namespace
