/*
 * Turns the level changes of the channels into evenly spaced samples of one byte. planSamples
 * picks the first tick, the spacing and the count; SampleStream then walks the timelines with that
 * plan, keeping the current levels and each channel's next change from one fill to the next. Both
 * need the changes of a channel in ascending order of ticks.
 */
#include "decode/sample_plan.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace decode {

namespace {

// Tries divisors up to the square root only, each bringing its partner: 2 gives 2 500 000 as well.
// The partners come in descending order, hence the sort, which planSamples needs.
std::vector<std::int64_t> divisorsOfTickRate() {
    std::vector<std::int64_t> divisors;
    for (std::int64_t d = 1; d <= kTickHz; ++d) {
        if (d * d > kTickHz) {
            break;
        }
        if (kTickHz % d == 0) {
            divisors.push_back(d);
            if (d * d != kTickHz) {
                divisors.push_back(kTickHz / d);
            }
        }
    }
    std::sort(divisors.begin(), divisors.end());
    return divisors;
}

std::uint8_t initialLevels(const Timelines& timelines) {
    std::uint8_t levels = 0;
    for (std::size_t c = 0; c < timelines.size(); ++c) {
        if (timelines[c].initialHigh) {
            levels = static_cast<std::uint8_t>(levels | (1U << c));
        }
    }
    return levels;
}

// The first sample that shows a change at this tick.
std::uint64_t sampleOfChange(const SamplePlan& plan, std::int64_t ticks) {
    // Rounds up, so a change between two samples shows in the later one: at 4 ticks a sample,
    // offset 9 gives (9 + 3) / 4 = 3, the sample at tick 12.
    const std::int64_t offset = ticks - plan.firstTick;
    return static_cast<std::uint64_t>((offset + plan.ticksPerSample - 1) / plan.ticksPerSample);
}

} // namespace

SamplePlan planSamples(const Timelines& timelines) {
    std::int64_t first = 0;
    std::int64_t last = 0;
    std::int64_t shortest = std::numeric_limits<std::int64_t>::max();
    for (const capture::LevelTimeline& timeline : timelines) {
        for (std::size_t i = 0; i < timeline.changes.size(); ++i) {
            first = std::min(first, timeline.changes[i].ticks);
            last = std::max(last, timeline.changes[i].ticks);
            if (i > 0) {
                shortest =
                    std::min(shortest, timeline.changes[i].ticks - timeline.changes[i - 1].ticks);
            }
        }
    }
    // Without changes the span is the tail alone: 50 000 ticks, which gives 50 001 samples at one
    // tick each.
    const std::int64_t span = last - first + std::max(kTailTicks, (last - first) / 10);
    SamplePlan plan;
    plan.firstTick = first;
    const std::int64_t wanted = (span + kMaxPlannedSamples - 1) / kMaxPlannedSamples;
    const std::int64_t finest = std::max<std::int64_t>(1, shortest / kMinPulseSamples);
    const std::vector<std::int64_t> divisors = divisorsOfTickRate();
    // Takes the first divisor that reaches wanted, or else the largest within finest. For a span
    // of 150 000 000 ticks wanted is 3: a shortest pulse of 40 ticks allows up to 5, so 4 is
    // taken; one of 20 allows only 2, and 2 stays.
    for (const std::int64_t d : divisors) {
        if (d > finest) {
            break;
        }
        plan.ticksPerSample = d;
        if (d >= wanted) {
            break;
        }
    }
    plan.sampleCount = static_cast<std::uint64_t>(span / plan.ticksPerSample + 1);
    return plan;
}

// The timelines are held by reference and must outlive the stream; the plan is copied.
SampleStream::SampleStream(const Timelines& timelines, const SamplePlan& plan)
    : m_timelines(timelines), m_plan(plan), m_levels(initialLevels(timelines)) {}

std::size_t SampleStream::fill(std::span<std::uint8_t> buffer) {
    const std::uint64_t end =
        std::min<std::uint64_t>(m_plan.sampleCount, m_position + buffer.size());
    std::size_t written = 0;
    while (m_position < end) {
        // Apply every change shown by the sample at m_position, then run to the next change.
        std::uint64_t nextChange = std::numeric_limits<std::uint64_t>::max();
        for (std::size_t c = 0; c < m_timelines.size(); ++c) {
            const auto& changes = m_timelines[c].changes;
            // Several changes can fall on one sample; they are applied in order and the last one
            // shows. What remains lies beyond m_position, so each pass writes at least one sample
            // and the outer loop ends.
            while (m_next[c] < changes.size() &&
                   sampleOfChange(m_plan, changes[m_next[c]].ticks) <= m_position) {
                const auto bit = static_cast<std::uint8_t>(1U << c);
                m_levels = changes[m_next[c]].high ? static_cast<std::uint8_t>(m_levels | bit)
                                                   : static_cast<std::uint8_t>(m_levels & ~bit);
                ++m_next[c];
            }
            if (m_next[c] < changes.size()) {
                nextChange = std::min(nextChange, sampleOfChange(m_plan, changes[m_next[c]].ticks));
            }
        }
        const std::uint64_t runEnd = std::min(end, nextChange);
        const auto run = static_cast<std::size_t>(runEnd - m_position);
        std::memset(buffer.data() + written, m_levels, run);
        written += run;
        m_position = runEnd;
    }
    return written;
}

} // namespace decode
