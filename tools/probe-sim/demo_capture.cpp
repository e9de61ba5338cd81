/*
 * Computes the edges of three-channel signals from fixed arithmetic in microseconds and converts
 * them to ticks. Each channel is generated whole before the next, so the rising and the falling
 * edges are gathered in two lists and sorted by time at the end. edgeFrames then makes the table
 * lines from the two sorted lists.
 */
#include "tools/probe-sim/demo_capture.h"

#include <algorithm>
#include <cstdint>

namespace probesim {

namespace {

constexpr std::int64_t kTicksPerUs = 5; // 0.2 us per tick

// optionsByte bits, as the front end packs them.
constexpr int kActive = 128;
constexpr int kRising = 64;
constexpr int kFalling = 32;
constexpr int kTrigger = 16;

// Keeps the full tick count beside the stamp as the key for sorting.
struct TimedStamp {
    std::int64_t ticks = 0;
    EdgeStamp stamp;
};

// The two times may come in either order: an idle-high channel passes a falling time before the
// rising one, which makes a low pulse.
void addPulse(std::vector<TimedStamp>& rising, std::vector<TimedStamp>& falling, int channel,
              std::int64_t risingUs, std::int64_t fallingUs) {
    rising.push_back({risingUs * kTicksPerUs, stampAt(channel, risingUs * kTicksPerUs)});
    falling.push_back({fallingUs * kTicksPerUs, stampAt(channel, fallingUs * kTicksPerUs)});
}

// periods pulses of a PWM starting at startUs, whose duty goes from 10 % up to 90 % over the
// first half and back to 10 % over the second.
void addSweepingPwm(std::vector<TimedStamp>& rising, std::vector<TimedStamp>& falling, int channel,
                    std::int64_t startUs, std::int64_t periodUs, std::int64_t periods) {
    const std::int64_t half = periods / 2;
    for (std::int64_t k = 0; k < periods; ++k) {
        // The step climbs and then mirrors back: with 50 periods it runs from 0 to 24, repeats 24
        // at k = 25 and is 0 again at k = 49.
        const std::int64_t step = k < half ? k : periods - 1 - k;
        // The peak step is half - 1, which gives exactly 90. periods must be even and at least 4,
        // or the divisor can be zero or the duty pass 90. Division rounds down: step 1 of 24 gives
        // 13 %, so a 20000 us period is high for 2600 us.
        const std::int64_t duty = 10 + 80 * step / (half - 1);
        const std::int64_t risingUs = startUs + periodUs * k;
        addPulse(rising, falling, channel, risingUs, risingUs + periodUs * duty / 100);
    }
}

std::vector<EdgeStamp> inTimeOrder(std::vector<TimedStamp> stamps) {
    // Stable, so edges at the same tick keep the order they were added in, the lower channel
    // first.
    std::stable_sort(stamps.begin(), stamps.end(),
                     [](const TimedStamp& a, const TimedStamp& b) { return a.ticks < b.ticks; });
    std::vector<EdgeStamp> ordered;
    ordered.reserve(stamps.size());
    for (const TimedStamp& timed : stamps) {
        ordered.push_back(timed.stamp);
    }
    return ordered;
}

} // namespace

DemoSignals demoSignals() {
    std::vector<TimedStamp> rising;
    std::vector<TimedStamp> falling;

    for (std::int64_t k = 0; k < 100; ++k) {
        const std::int64_t risingUs = 1000 + 10000 * k;
        addPulse(rising, falling, 1, risingUs, risingUs + 5000);
    }

    addSweepingPwm(rising, falling, 2, 2000, 20000, 50);

    for (std::int64_t burst = 0; burst < 4; ++burst) {
        for (std::int64_t pulse = 0; pulse < 8; ++pulse) {
            // The last pulse of the last burst falls at 100000 + 750000 + 7000 = 857000 us and
            // rises 600 us later.
            const std::int64_t fallingUs = 100000 + 250000 * burst + 1000 * pulse;
            addPulse(rising, falling, 3, fallingUs + 600, fallingUs);
        }
    }

    return {inTimeOrder(std::move(rising)), inTimeOrder(std::move(falling))};
}

DemoSignals fullSignals() {
    std::vector<TimedStamp> rising;
    std::vector<TimedStamp> falling;
    constexpr std::int64_t kPeriods = 192;

    constexpr std::int64_t kClockPeriodUs = 25000;
    for (std::int64_t k = 0; k < kPeriods; ++k) {
        const std::int64_t risingUs = 1000 + kClockPeriodUs * k;
        addPulse(rising, falling, 1, risingUs, risingUs + kClockPeriodUs / 2);
    }

    addSweepingPwm(rising, falling, 2, 2000, 31250, kPeriods);

    // 24 bursts of 8 pulses make 192, the same count as kPeriods, so the three channels fill up
    // equally.
    constexpr std::int64_t kBursts = 24;
    for (std::int64_t burst = 0; burst < kBursts; ++burst) {
        // A fixed pattern that varies from burst to burst: 11, 48, 85 and so on, cut to eight
        // bits. The lowest bit goes first, so 11 is sent as long, long, short, long and four short
        // pulses.
        const std::int64_t byte = (burst * 37 + 11) & 0xff;
        for (std::int64_t bit = 0; bit < 8; ++bit) {
            const std::int64_t fallingUs = 100000 + 250000 * burst + 1000 * bit;
            const std::int64_t lowUs = ((byte >> bit) & 1) != 0 ? 700 : 300;
            addPulse(rising, falling, 3, fallingUs + lowUs, fallingUs);
        }
    }

    return {inTimeOrder(std::move(rising)), inTimeOrder(std::move(falling))};
}

std::vector<std::string> fullEdgeFrames() {
    const DemoSignals signals = fullSignals();
    return edgeFrames(signals.rising, signals.falling);
}

std::optional<std::vector<std::string>> builtInCapture(std::string_view name) {
    if (name == "demo") {
        return demoEdgeFrames();
    }
    if (name == "full") {
        return fullEdgeFrames();
    }
    return std::nullopt;
}

std::vector<std::string> demoEdgeFrames() {
    const DemoSignals signals = demoSignals();
    return edgeFrames(signals.rising, signals.falling);
}

OptionCodes demoOptionCodes() {
    // The flags and the 1 share no bits, so adding them equals combining them: the codes are 209,
    // 193 and 161.
    return {static_cast<std::uint8_t>(kActive + kRising + kTrigger + 1),
            static_cast<std::uint8_t>(kActive + kRising + 1),
            static_cast<std::uint8_t>(kActive + kFalling + 1)};
}

} // namespace probesim
