#pragma once

#include "rules/ratio.h"

#include <cstdint>
#include <string>

// The clock the judged signals' times count in: the probe's ticks of 0.2 µs, or a Value Change
// Dump's own unit (its $timescale), so a dump is judged at the times it holds and none is
// rounded to a tick. Limits stay in ticks; a length in the clock's units becomes ticks exactly,
// since every timescale (10^k fs) is a whole number of ticks or a whole fraction of one.
namespace rules {

inline constexpr std::int64_t kFsPerTick = 200'000'000;

struct SignalClock {
    std::int64_t unitFs = kFsPerTick; // femtoseconds per unit

    // The probe's own ticks: no dump counts in them, as no timescale is 0.2 µs.
    [[nodiscard]] bool probeTicks() const { return unitFs == kFsPerTick; }

    bool operator==(const SignalClock&) const = default;
};

// A length of units of the clock in ticks, exactly. For a timescale coarser than a tick the
// product must fit 64 bits, as vcd::readVcdInItsUnits makes sure of every time it keeps.
[[nodiscard]] Ratio ticksOf(const SignalClock& clock, std::int64_t units);

// 1 / a period of units of the clock, in Hz, exactly.
[[nodiscard]] Ratio frequencyOf(const SignalClock& clock, std::int64_t units);

// A time of the clock as the reports write it: the probe's as everywhere ("1.234 s", to the
// microsecond from 1 ms on); a dump's exactly, in ns, µs, ms or s by its size, with every digit
// its unit has and trailing zeros dropped ("12.345678 µs").
[[nodiscard]] std::string timeText(const SignalClock& clock, std::int64_t units);

// A length in ticks (a time measure's value or limit) as timeText writes the clock's times. A
// limit of a dump finer than a femtosecond is written to the nearest one.
[[nodiscard]] std::string lengthText(const SignalClock& clock, const Ratio& ticks);

// A time of the clock, or a length in ticks, in microseconds: the nearest double to the exact
// value (a length finer than a femtosecond taken to the nearest one first).
[[nodiscard]] double microsecondsOf(const SignalClock& clock, std::int64_t units);
[[nodiscard]] double microsecondsOf(const Ratio& ticks);

// The clock's unit as the reports name it: "1 ns", "100 ns", "10 ms".
[[nodiscard]] std::string unitText(const SignalClock& clock);

} // namespace rules
