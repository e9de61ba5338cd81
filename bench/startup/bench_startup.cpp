// Start-up: from the moment a process is started to its main window's first paint, offscreen,
// for the program's own start (quonstrel-startup-main, what app/main.cpp does) and for an empty
// QMainWindow built in the same tree (quonstrel-startup-bare), the floor. Each repetition starts
// each program once, in the programs' folder so the main window finds ./images.
#include "tests/support/bin_folder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <string>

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
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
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
    ->Repetitions(9)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartToFirstPaint, main, "quonstrel-startup-main")
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(9)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (::chdir(binFolder().c_str()) != 0) {
        std::perror("chdir");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
