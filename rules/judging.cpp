#include "rules/judging.h"

#include "capture/pulse_figures.h"

#include <algorithm>
#include <limits>

namespace rules {

namespace {

using capture::LevelChange;
using capture::LevelTimeline;

constexpr std::int64_t kTicksPerSecond = 5'000'000;

// The rule's figure of one whole period, from its figures as the pulse readout gives them.
std::optional<Ratio> periodFigure(Measure measure, const capture::PulseFigures& figures) {
    const std::int64_t period = *figures.periodTicks;
    switch (measure) {
    case Measure::Period:
        return Ratio(period);
    case Measure::High:
        return Ratio(*figures.highTicks);
    case Measure::Low:
        return Ratio(*figures.lowTicks);
    case Measure::Frequency:
        return Ratio(kTicksPerSecond, period);
    case Measure::Duty:
        return Ratio(100 * *figures.highTicks, period);
    default:
        return std::nullopt;
    }
}

std::vector<Instance> periodInstances(const Rule& rule, const LevelTimeline& timeline) {
    std::vector<Instance> instances;
    const std::vector<LevelChange>& changes = timeline.changes;
    // A whole period takes its start and the two changes after it.
    for (std::size_t start = capture::firstPeriodChange(timeline); start + 2 < changes.size();
         start += 2) {
        const capture::PulseFigures figures = capture::pulseAt(timeline, changes[start].ticks);
        if (figures.periodTicks) {
            instances.push_back({changes[start].ticks, periodFigure(rule.measure, figures), 0});
        }
    }
    return instances;
}

std::vector<std::int64_t> edgeTimes(const LevelTimeline& timeline, bool rising) {
    std::vector<std::int64_t> times;
    for (const LevelChange& change : timeline.changes) {
        if (change.high == rising) {
            times.push_back(change.ticks);
        }
    }
    return times;
}

std::vector<Instance> delayInstances(const Rule& rule, const Timelines& timelines) {
    const auto& fromTimeline = timelines.at(static_cast<std::size_t>(rule.from.channel));
    const auto& toTimeline = timelines.at(static_cast<std::size_t>(rule.to.channel));
    if (!fromTimeline || !toTimeline) {
        return {};
    }
    const std::vector<std::int64_t> starts = edgeTimes(*fromTimeline, rule.from.rising);
    const std::vector<std::int64_t> ends = edgeTimes(*toTimeline, rule.to.rising);
    std::vector<Instance> instances;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const auto end = std::lower_bound(ends.begin(), ends.end(), starts[i]);
        const bool closed = end != ends.end() && (i + 1 == starts.size() || *end < starts[i + 1]);
        instances.push_back(
            {starts[i], closed ? std::optional(Ratio(*end - starts[i])) : std::nullopt, 0});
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

std::vector<Instance> instancesOf(const Rule& rule, const Timelines& timelines) {
    if (rule.measure == Measure::Delay) {
        return delayInstances(rule, timelines);
    }
    const auto& timeline = timelines.at(static_cast<std::size_t>(rule.channel));
    if (!timeline) {
        return {};
    }
    if (rule.measure == Measure::Edges) {
        const std::int64_t at = timeline->changes.empty() ? 0 : timeline->changes.front().ticks;
        return {{at, Ratio(static_cast<std::int64_t>(timeline->changes.size())), 0}};
    }
    return periodInstances(rule, *timeline);
}

RuleVerdict judgeRule(const Rule& rule, const Timelines& timelines) {
    RuleVerdict verdict;
    std::vector<Instance> instances = instancesOf(rule, timelines);
    verdict.instances = static_cast<int>(instances.size());
    for (Instance& instance : instances) {
        if (!instance.value) {
            instance.margin = -std::numeric_limits<double>::infinity();
            verdict.violations.push_back({instance.atTicks, std::nullopt, Crossed::Missing, {}});
        } else {
            instance.margin = std::numeric_limits<double>::infinity();
            const Ratio& value = *instance.value;
            if (rule.min) {
                instance.margin =
                    std::min(instance.margin, value.toDouble() - rule.min->toDouble());
            }
            if (rule.max) {
                instance.margin =
                    std::min(instance.margin, rule.max->toDouble() - value.toDouble());
            }
            // The verdict is exact; the margin only ranks instances.
            if (rule.min && value < *rule.min) {
                verdict.violations.push_back({instance.atTicks, value, Crossed::Below, rule.min});
            } else if (rule.max && value > *rule.max) {
                verdict.violations.push_back({instance.atTicks, value, Crossed::Above, rule.max});
            }
        }
        if (!verdict.worst || instance.margin < verdict.worst->margin) {
            verdict.worst = instance;
        }
    }
    verdict.noData = instances.empty();
    verdict.passed = verdict.violations.empty() && (!verdict.noData || rule.optional);
    return verdict;
}

std::vector<RuleVerdict> judgeRules(const std::vector<Rule>& rules,
                                    const capture::Channels& channels) {
    const Timelines timelines = timelinesOf(channels);
    std::vector<RuleVerdict> verdicts;
    verdicts.reserve(rules.size());
    for (const Rule& rule : rules) {
        verdicts.push_back(judgeRule(rule, timelines));
    }
    return verdicts;
}

int passedCount(const std::vector<RuleVerdict>& verdicts) {
    return static_cast<int>(std::count_if(verdicts.begin(), verdicts.end(),
                                          [](const RuleVerdict& v) { return v.passed; }));
}

} // namespace rules
