// Start-up: from the moment a process is started to its main window's first paint, offscreen
// (or on the platform QUONSTREL_BENCH_QPA names, "xcb" on a display), for the program's own start
// (quonstrel-startup-main, what app/main.cpp does) beside two floors built in the same tree: an
// empty QMainWindow (quonstrel-startup-bare) and the text floor, a QMainWindow of the main
// window's size with one label in the program's faces (quonstrel-startup-text). Each repetition
// starts each program once, in the programs' folder so the main window finds ./images; with
// --benchmark_enable_random_interleaving=true the programs take turns. After the usual lines
// the main window's median is given as a ratio to each floor's.
#include "tests/support/bin_folder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Start {
    double firstPaintMs = -1; // as the child tells it; negative when it failed
    double cpuMs = 0;         // the child's user and system time, its exit included
};

Start startToFirstPaint(const std::string& program) {
    int output[2];
    if (::pipe(output) != 0) {
        return {};
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::string start = std::to_string(now.tv_sec * 1000000000LL + now.tv_nsec);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(output[1], STDOUT_FILENO);
        ::close(output[0]);
        ::close(output[1]);
        ::setenv("QUONSTREL_BENCH_START_NS", start.c_str(), 1);
        const char* platform = std::getenv("QUONSTREL_BENCH_QPA");
        ::setenv("QT_QPA_PLATFORM", platform != nullptr ? platform : "offscreen", 1);
        const std::string path = binFolder() + "/" + program;
        ::execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(output[1]);
    char text[64] = {};
    const ssize_t n = ::read(output[0], text, sizeof text - 1);
    ::close(output[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    if (n <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return {};
    }
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return {std::atof(text), ms(usage.ru_utime) + ms(usage.ru_stime)};
}

// Each start is short and the machine's noise is not: many runs, so the medians hold.
constexpr int kRuns = 31;

void BM_StartToFirstPaint(benchmark::State& state, const char* program) {
    for (auto _ : state) {
        const Start start = startToFirstPaint(program);
        if (start.firstPaintMs < 0) {
            state.SkipWithError((std::string(program) + " did not paint its window").c_str());
            return;
        }
        state.SetIterationTime(start.firstPaintMs / 1000);
        state.counters["child_cpu_ms"] = start.cpuMs;
    }
}
BENCHMARK_CAPTURE(BM_StartToFirstPaint, bare, "quonstrel-startup-bare")
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kRuns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartToFirstPaint, text, "quonstrel-startup-text")
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kRuns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartToFirstPaint, main, "quonstrel-startup-main")
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kRuns)
    ->Unit(benchmark::kMillisecond);

// The usual lines, then the main window's median as a ratio to each floor's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Aggregate &&
                run.aggregate_name == "median") {
                const std::string& name = run.run_name.function_name;
                m_medianMs[name.substr(name.rfind('/') + 1)] = run.GetAdjustedRealTime();
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        if (!m_medianMs.contains("main")) {
            return;
        }
        std::ostream& out = GetOutputStream();
        const double main = m_medianMs["main"];
        out << "\nstart to first paint (medians): main window " << main << " ms";
        for (const char* floor : {"text", "bare"}) {
            if (m_medianMs.contains(floor)) {
                out << ", x" << main / m_medianMs[floor] << " the " << floor << " floor ("
                    << m_medianMs[floor] << " ms)";
            }
        }
        out << "; goal: at most x1.15 the text floor\n";
    }

private:
    std::map<std::string, double> m_medianMs;
};

} // namespace

int main(int argc, char** argv) {
    if (::chdir(binFolder().c_str()) != 0) {
        std::perror("chdir");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
