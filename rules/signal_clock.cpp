/*
 * Converts counts of a clock's units into ticks, frequencies, microseconds and text. Ticks and
 * frequencies stay exact as ratios; text and microseconds go through femtoseconds in 128-bit
 * integers and are written as decimals digit by digit. A clock that counts probe ticks takes its
 * time texts from quantityText instead, so those read as in the other reports.
 */
#include "rules/signal_clock.h"

#include "rules/rule.h"

#include <array>
#include <charconv>

namespace rules {

namespace {

// Femtosecond counts of hours of a dump pass 64 bits.
__extension__ using Wide = __int128;

constexpr std::int64_t kTicksPerSecond = 5'000'000;

// Written by hand because std::to_string has no 128-bit overload. The value must not be negative:
// the loop would not run and the text would be empty, so callers pass magnitudes and add the sign
// themselves.
std::string wideText(Wide value) {
    if (value == 0) {
        return "0";
    }
    std::string digits;
    for (; value > 0; value /= 10) {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
    }
    return digits;
}

// magnitude / 10^decimals in decimal, without trailing zeros or a bare point.
std::string decimalText(Wide magnitude, int decimals) {
    Wide unit = 1;
    for (int i = 0; i < decimals; ++i) {
        unit *= 10;
    }
    std::string text = wideText(magnitude / unit);
    // Adding unit puts a 1 in front that keeps the leading zeros, and substr drops it again: with
    // 3 decimals, 1005 leaves 5, then 1005, then "005", for "1.005".
    std::string fraction = wideText(magnitude % unit + unit).substr(1);
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    return fraction.empty() ? text : text + '.' + fraction;
}

// A length in ticks in femtoseconds, halves away from zero.
Wide femtosecondsOf(const Ratio& ticks) {
    // Widened before multiplying, so the product is formed in 128 bits.
    const Wide scaled = Wide{ticks.numerator()} * kFsPerTick;
    const Wide denominator = ticks.denominator();
    const Wide magnitude = scaled < 0 ? -scaled : scaled;
    // Adding half the denominator rounds to nearest, and working on the magnitude makes both signs
    // alike: 7/2 gives 4 and -7/2 gives -4.
    const Wide rounded = (magnitude + denominator / 2) / denominator;
    return scaled < 0 ? -rounded : rounded;
}

// A time in femtoseconds in the unit its size calls for, with every digit it has.
std::string femtosecondsText(Wide fs) {
    const Wide magnitude = fs < 0 ? -fs : fs;
    struct Scale {
        std::int64_t fs;
        const char* unit;
        int decimals;
    };
    constexpr std::array<Scale, 4> kScales{{{1'000'000'000'000'000, "s", 15},
                                            {1'000'000'000'000, "ms", 12},
                                            {1'000'000'000, "µs", 9},
                                            {1'000'000, "ns", 6}}};
    // Anything under a nanosecond, zero included, matches no scale and stays in ns: 500 fs reads
    // "0.0005 ns".
    const Scale* chosen = &kScales.back();
    for (const Scale& scale : kScales) {
        if (magnitude >= scale.fs) {
            chosen = &scale;
            break;
        }
    }
    return (fs < 0 ? "-" : "") + decimalText(magnitude, chosen->decimals) + " " + chosen->unit;
}

// A microsecond is 10^9 femtoseconds, hence the 9 decimals.
double femtosecondsUs(Wide fs) {
    const Wide magnitude = fs < 0 ? -fs : fs;
    const std::string text = (fs < 0 ? "-" : "") + decimalText(magnitude, 9);
    double us = 0;
    // Read back from the exact decimal, which from_chars rounds once, to the nearest double.
    std::from_chars(text.data(), text.data() + text.size(), us);
    return us;
}

} // namespace

// The integer divisions are exact only if the unit is a multiple or a divisor of the tick, as
// timescales of 1, 10 or 100 of a unit are. With 1 µs units each is 5 ticks; with 1 ns units 500
// of them are 500/200, or 2.5 ticks. unitFs must be above zero.
Ratio ticksOf(const SignalClock& clock, std::int64_t units) {
    if (clock.unitFs >= kFsPerTick) {
        return Ratio(units * (clock.unitFs / kFsPerTick));
    }
    return Ratio::unreduced(units, kFsPerTick / clock.unitFs);
}

// Takes units as the length of one period, which must not be zero as it ends up in the
// denominator. 20000 units of 1 µs are 100000 ticks, and 5000000 over that is 50 Hz.
Ratio frequencyOf(const SignalClock& clock, std::int64_t units) {
    if (clock.unitFs >= kFsPerTick) {
        return Ratio::unreduced(kTicksPerSecond, units * (clock.unitFs / kFsPerTick));
    }
    return Ratio::unreduced(kTicksPerSecond * (kFsPerTick / clock.unitFs), units);
}

std::string timeText(const SignalClock& clock, std::int64_t units) {
    if (clock.probeTicks()) {
        return quantityText(Quantity::Time, Ratio(units));
    }
    return femtosecondsText(Wide{units} * clock.unitFs);
}

std::string lengthText(const SignalClock& clock, const Ratio& ticks) {
    if (clock.probeTicks()) {
        return quantityText(Quantity::Time, ticks);
    }
    return femtosecondsText(femtosecondsOf(ticks));
}

double microsecondsOf(const SignalClock& clock, std::int64_t units) {
    return femtosecondsUs(Wide{units} * clock.unitFs);
}

double microsecondsOf(const Ratio& ticks) {
    return femtosecondsUs(femtosecondsOf(ticks));
}

// Scans from the largest unit down and takes the first that divides the clock's unit exactly, so
// 100000000 fs reads "100 ns" and not a fraction of a microsecond.
std::string unitText(const SignalClock& clock) {
    if (clock.probeTicks()) {
        return "0.2 µs";
    }
    struct Unit {
        std::int64_t fs;
        const char* name;
    };
    constexpr std::array<Unit, 6> kUnits{{{1'000'000'000'000'000, "s"},
                                          {1'000'000'000'000, "ms"},
                                          {1'000'000'000, "µs"},
                                          {1'000'000, "ns"},
                                          {1'000, "ps"},
                                          {1, "fs"}}};
    for (const Unit& unit : kUnits) {
        // A timescale is 1, 10 or 100 of a unit.
        if (clock.unitFs >= unit.fs && clock.unitFs % unit.fs == 0) {
            return std::to_string(clock.unitFs / unit.fs) + " " + unit.name;
        }
    }
    return std::to_string(clock.unitFs) + " fs";
}

} // namespace rules
