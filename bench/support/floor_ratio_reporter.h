#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// The usual console lines, then every benchmark's figure as a multiple of the floor's from the
// same run (the medians when repeated), so the figures compare across machines. The figure is
// the CPU time per iteration, or the real time (the manual time where a benchmark sets it).
class FloorRatioReporter : public benchmark::ConsoleReporter {
public:
    enum class Figure { CpuTime, RealTime };

    // floor: the floor benchmark's function name; heading: what the figure is, for the title.
    FloorRatioReporter(std::string floor, Figure figure, std::string heading)
        : ConsoleReporter(OO_None), m_floor(std::move(floor)), m_figure(figure),
          m_heading(std::move(heading)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool single = run.run_type == Run::RT_Iteration;
            if (run.error_occurred || (!single && run.aggregate_name != "median")) {
                continue;
            }
            const double time =
                m_figure == Figure::CpuTime ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
            // A repeated benchmark's median comes after its single runs and replaces them; the
            // key keeps the declared order when the runs are interleaved.
            m_results[{run.family_index, run.per_family_instance_index}] =
                Result{run.run_name.function_name, run.run_name.str(), run.report_label,
                       time * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit)};
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        double floorMs = 0;
        for (const auto& [key, result] : m_results) {
            if (result.function == m_floor) {
                floorMs = result.ms;
            }
        }
        if (floorMs <= 0) {
            return;
        }
        std::ostream& out = GetOutputStream();
        out << "\n" << m_heading << " as a multiple of " << m_floor << " (" << floorMs << " ms):\n";
        for (const auto& [key, result] : m_results) {
            if (result.function != m_floor) {
                out << "  " << result.name << "  " << result.label << "  " << result.ms << " ms  x"
                    << result.ms / floorMs << "\n";
            }
        }
    }

private:
    struct Result {
        std::string function;
        std::string name;
        std::string label;
        double ms = 0;
    };
    std::string m_floor;
    Figure m_figure;
    std::string m_heading;
    std::map<std::pair<std::int64_t, std::int64_t>, Result> m_results;
};

} // namespace bench
