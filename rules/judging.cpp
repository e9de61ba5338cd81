/*
 * Measures timing rules on channel levels and decides which rules hold. timelinesOf or dumpSignals
 * supplies the levels, signalsOf cuts them into periods and edge lists, instancesOf turns those
 * into figures for one rule, and judgeRule compares the figures with the limits. judgeRules shares
 * one CaptureSignals among its rules, while the overloads of judgeRule and instancesOf that take
 * Timelines work the signals out again on each call.
 */
#include "rules/judging.h"

#include "capture/pulse_figures.h"

#include <algorithm>
#include <limits>

namespace rules {

namespace {

using capture::LevelChange;
using capture::LevelTimeline;

// The rule's figure of one whole period.
std::optional<Ratio> periodFigure(Measure measure, const WholePeriod& period,
                                  const SignalClock& clock) {
    const std::int64_t length = period.highTicks + period.lowTicks;
    switch (measure) {
    case Measure::Period:
        return ticksOf(clock, length);
    case Measure::High:
        return ticksOf(clock, period.highTicks);
    case Measure::Low:
        return ticksOf(clock, period.lowTicks);
    case Measure::Frequency:
        return frequencyOf(clock, length);
    case Measure::Duty:
        // A period of 30 high and 70 low gives 3000/100, which compares equal to a limit of 30.
        return Ratio::unreduced(100 * period.highTicks, length);
    // Delay and Edges do not get here, since instancesOf answers them first.
    default:
        return std::nullopt;
    }
}

// Steps two changes at a time, so the change that ends one period starts the next. With five
// changes and a start at index 0 the periods begin at 0 and 2; with a start at index 1 there is
// just one.
std::vector<WholePeriod> wholePeriods(const LevelTimeline& timeline) {
    std::vector<WholePeriod> periods;
    const std::vector<LevelChange>& changes = timeline.changes;
    periods.reserve(changes.size() / 2);
    // A whole period takes its start and the two changes after it.
    for (std::size_t start = capture::firstPeriodChange(timeline); start + 2 < changes.size();
         start += 2) {
        const capture::PulseFigures figures = capture::pulseAt(timeline, changes[start].ticks);
        // A start without a full period is dropped. The high and low figures are read without a
        // test of their own, so they must be set whenever the period is.
        if (figures.periodTicks) {
            periods.push_back({changes[start].ticks, *figures.highTicks, *figures.lowTicks});
        }
    }
    return periods;
}

std::vector<Instance> delayInstances(const Rule& rule, const CaptureSignals& seen) {
    const auto from = static_cast<std::size_t>(rule.from.channel);
    const auto to = static_cast<std::size_t>(rule.to.channel);
    // at() throws on a channel number out of range, negative ones included, which keeps the
    // unchecked indexing below within bounds.
    if (!seen.timelines.at(from) || !seen.timelines.at(to)) {
        return {};
    }
    const std::vector<std::int64_t>& starts = seen.edges[from][rule.from.rising ? 1 : 0];
    const std::vector<std::int64_t>& ends = seen.edges[to][rule.to.rising ? 1 : 0];
    std::vector<Instance> instances;
    instances.reserve(starts.size());
    // Both lists rise, so the first answer at or after each start only moves forward.
    auto end = ends.begin();
    // Gives one instance per starting edge. With starts at 10, 50 and 90 and ends at 20 and 95,
    // the first delay is 10, the second is missing and spans 50 to 90, and the third is 5. The
    // iterator stays on 95 after the second start, so the third can still use it.
    for (std::size_t i = 0; i < starts.size(); ++i) {
        end = std::lower_bound(end, ends.end(), starts[i]);
        // The comparison with the next start is strict: an end at the very tick of the next start
        // answers that one, with a delay of 0, and leaves this one missing.
        const bool closed = end != ends.end() && (i + 1 == starts.size() || *end < starts[i + 1]);
        // An unanswered start spans up to the next start, where its answer was due.
        const std::int64_t until =
            closed ? *end : (i + 1 < starts.size() ? starts[i + 1] : starts[i]);
        instances.push_back(
            {starts[i], until,
             closed ? std::optional(ticksOf(seen.clock, *end - starts[i])) : std::nullopt, 0});
    }
    return instances;
}

} // namespace

Timelines timelinesOf(const capture::Channels& channels) {
    Timelines timelines;
    for (std::size_t n = 0; n < channels.size(); ++n) {
        if (channels[n].active) {
            timelines[n] = capture::channelTimeline(channels[n]);
        }
    }
    return timelines;
}

// The edge lists take the order of the changes, and the binary search in delayInstances needs them
// in rising time.
CaptureSignals signalsOf(const Timelines& timelines, const SignalClock& clock) {
    CaptureSignals seen;
    seen.timelines = timelines;
    seen.clock = clock;
    for (std::size_t n = 0; n < timelines.size(); ++n) {
        if (!timelines[n]) {
            continue;
        }
        seen.periods[n] = wholePeriods(*timelines[n]);
        for (const LevelChange& change : timelines[n]->changes) {
            seen.edges[n][change.high ? 1 : 0].push_back(change.ticks);
        }
    }
    return seen;
}

std::vector<Instance> instancesOf(const Rule& rule, const CaptureSignals& seen) {
    if (rule.measure == Measure::Delay) {
        return delayInstances(rule, seen);
    }
    const auto channel = static_cast<std::size_t>(rule.channel);
    const auto& timeline = seen.timelines.at(channel);
    if (!timeline) {
        return {};
    }
    if (rule.measure == Measure::Edges) {
        // The whole channel is one instance, from its first change to its last. An active channel
        // without changes still yields a count of 0, which is judged against the limits and is not
        // "no data".
        const auto& changes = timeline->changes;
        const std::int64_t at = changes.empty() ? 0 : changes.front().ticks;
        const std::int64_t until = changes.empty() ? 0 : changes.back().ticks;
        return {{at, until, Ratio(static_cast<std::int64_t>(changes.size())), 0}};
    }
    std::vector<Instance> instances;
    instances.reserve(seen.periods[channel].size());
    for (const WholePeriod& period : seen.periods[channel]) {
        // The margin is a placeholder here; judgeRule fills it in.
        instances.push_back({period.startTicks,
                             period.startTicks + period.highTicks + period.lowTicks,
                             periodFigure(rule.measure, period, seen.clock), 0});
    }
    return instances;
}

// The starting level is set before signalsOf runs because that is where the periods are cut. The
// timelines are taken by value, so the caller's are left as they were.
CaptureSignals dumpSignals(Timelines timelines, std::int64_t timescaleFs) {
    for (std::optional<LevelTimeline>& timeline : timelines) {
        if (timeline && !timeline->changes.empty()) {
            timeline->periodStartsHigh = timeline->changes.front().high;
        }
    }
    return signalsOf(timelines, SignalClock{timescaleFs});
}

std::vector<Instance> instancesOf(const Rule& rule, const Timelines& timelines) {
    return instancesOf(rule, signalsOf(timelines));
}

RuleVerdict judgeRule(const Rule& rule, const Timelines& timelines) {
    return judgeRule(rule, signalsOf(timelines));
}

// With limits 10 and 20, a value of 12 has margin min(2, 8) = 2, and 21 has min(11, -1) = -1, so
// 21 becomes the worst and is recorded as Above.
RuleVerdict judgeRule(const Rule& rule, const CaptureSignals& seen) {
    RuleVerdict verdict;
    std::vector<Instance> instances = instancesOf(rule, seen);
    verdict.instances = static_cast<int>(instances.size());
    // A limit the rule lacks counts as infinitely far, so the other one alone sets the margin.
    constexpr double kNoLimit = std::numeric_limits<double>::infinity();
    const double least = rule.min ? rule.min->toDouble() : -kNoLimit;
    const double most = rule.max ? rule.max->toDouble() : kNoLimit;
    for (Instance& instance : instances) {
        if (!instance.value) {
            // A missing answer ranks below any finite margin, so it becomes the worst instance
            // when there is one.
            instance.margin = -std::numeric_limits<double>::infinity();
            verdict.violations.push_back(
                {instance.atTicks, instance.endTicks, std::nullopt, Crossed::Missing, {}});
        } else {
            const Ratio& value = *instance.value;
            const double figure = value.toDouble();
            instance.margin = std::min(figure - least, most - figure);
            // The verdict is exact; the margin only ranks instances.
            if (rule.min && value < *rule.min) {
                verdict.violations.push_back(
                    {instance.atTicks, instance.endTicks, value, Crossed::Below, rule.min});
            } else if (rule.max && value > *rule.max) {
                verdict.violations.push_back(
                    {instance.atTicks, instance.endTicks, value, Crossed::Above, rule.max});
            }
        }
        // The strict comparison keeps the earliest of equally bad instances. The margin must be
        // set before this copy is taken.
        if (!verdict.worst || instance.margin < verdict.worst->margin) {
            verdict.worst = instance;
        }
    }
    verdict.noData = instances.empty();
    // Without instances there are no violations either, so noData has to be tested apart or an
    // unmeasured rule would pass.
    verdict.passed = verdict.violations.empty() && (!verdict.noData || rule.optional);
    return verdict;
}

std::vector<RuleVerdict> judgeRules(const std::vector<Rule>& rules,
                                    const capture::Channels& channels) {
    return judgeRules(rules, signalsOf(timelinesOf(channels)));
}

// Verdicts keep the order of the rules; acrossRounds pairs the two by position.
std::vector<RuleVerdict> judgeRules(const std::vector<Rule>& rules, const CaptureSignals& seen) {
    std::vector<RuleVerdict> verdicts;
    verdicts.reserve(rules.size());
    for (const Rule& rule : rules) {
        verdicts.push_back(judgeRule(rule, seen));
    }
    return verdicts;
}

// Optional rules that passed for lack of data are counted too.
int passedCount(const std::vector<RuleVerdict>& verdicts) {
    return static_cast<int>(std::count_if(verdicts.begin(), verdicts.end(),
                                          [](const RuleVerdict& v) { return v.passed; }));
}

} // namespace rules
