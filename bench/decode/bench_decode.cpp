// Decoding a full capture (192 rows on the channels a decoder reads), process by process, beside
// what a user has without us: sigrok-cli decoding our VCD of the same capture. Every case is one
// whole run, timed from before fork to its exit (wall time), with the child's CPU and peak
// resident memory (ru_maxrss) beside it:
//   - BM_SigrokCli/uart, /i2c: sigrok-cli -i capture.vcd -P ... -A ... (the floor);
//   - BM_Host/uart, /i2c: quonstrel-decode run STACK < capture.qcap, the decoder host alone;
//   - BM_CliShow/uart, /i2c: quonstrel-cli show capture.qcap --decode STACK (the report, with
//     its decoded sections, on standard output),
//     the host included (its memory is its own process's: see BM_Host);
//   - BM_CliShow/none: the same without --decode, what the tool costs when nothing is decoded.
#include "bench/support/timed_run.h"
#include "capture/capture_file.h"
#include "capture/channel_data.h"
#include "reports/vcd_export.h"
#include "tests/support/bin_folder.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using Changes = std::vector<std::pair<std::int64_t, bool>>; // (tick, level from then on)

// A channel whose rows hold these changes: the k-th rise and the k-th fall in row k.
capture::ChannelRecord channelOf(const Changes& changes) {
    capture::ChannelRecord channel;
    channel.active = channel.rising = true;
    capture::packOptions(channel);
    int rises = 0;
    int falls = 0;
    for (const auto& [tick, high] : changes) {
        const capture::TimerStamp stamp = capture::splitTicks(tick);
        capture::EdgePair& row = channel.edges[static_cast<std::size_t>(high ? rises++ : falls++)];
        (high ? row.risingOverflows : row.fallingOverflows) = stamp.overflows;
        (high ? row.risingTicks : row.fallingTicks) = stamp.ticks;
    }
    return channel;
}

// Counts of each kind so far, to stop before a channel's 192 rows.
bool fits(const Changes& changes, int more) {
    const auto rises =
        std::count_if(changes.begin(), changes.end(), [](auto c) { return c.second; });
    return rises + more <= capture::kEdgeCapacity &&
           static_cast<long>(changes.size()) - rises + more <= capture::kEdgeCapacity;
}

// "HOLA\n" again and again at 9600 baud on channel 1, 8N1, two idle bits between characters.
capture::Channels uartCapture() {
    Changes line;
    const double bit = 5e6 / 9600;
    double t = 5000;
    bool level = true;
    for (int k = 0;; ++k) {
        const unsigned char byte = static_cast<unsigned char>("HOLA\n"[k % 5]);
        Changes character;
        bool l = level;
        for (int i = 0; i < 10; ++i) {
            const bool b = i == 0 ? false : i == 9 ? true : ((byte >> (i - 1)) & 1) != 0;
            if (b != l) {
                character.emplace_back(static_cast<std::int64_t>(t + i * bit + 0.5), b);
                l = b;
            }
        }
        if (!fits(line, static_cast<int>(character.size()))) {
            break;
        }
        line.insert(line.end(), character.begin(), character.end());
        level = l;
        t += 12 * bit;
    }
    capture::Channels channels{};
    channels[0] = channelOf(line);
    return channels;
}

// Writes of 0x10, 0x2A to address 0x50 at 100 kHz, SCL on channel 1 and SDA on channel 2, a
// stop and 100 µs between them, until SCL's rows are full.
capture::Channels i2cCapture() {
    Changes scl;
    Changes sda;
    std::int64_t t = 1000;
    while (true) {
        Changes c;
        Changes d{{t, false}};
        std::int64_t at = t + 12;
        c.emplace_back(at, false);
        bool data = false;
        for (const int byte : {0x50 << 1, 0x10, 0x2A}) {
            for (int i = 0; i < 9; ++i) {
                const bool b = i < 8 && ((byte >> (7 - i)) & 1) != 0;
                if (b != data) {
                    d.emplace_back(at + 12, b);
                    data = b;
                }
                c.emplace_back(at + 25, true);
                c.emplace_back(at + 50, false);
                at += 50;
            }
        }
        if (data) {
            d.emplace_back(at + 12, false);
        }
        c.emplace_back(at + 25, true);
        d.emplace_back(at + 37, true);
        if (!fits(scl, static_cast<int>(c.size())) || !fits(sda, static_cast<int>(d.size()))) {
            break;
        }
        scl.insert(scl.end(), c.begin(), c.end());
        sda.insert(sda.end(), d.begin(), d.end());
        t = at + 37 + 500;
    }
    capture::Channels channels{};
    channels[0] = channelOf(scl);
    channels[1] = channelOf(sda);
    return channels;
}

struct Files {
    TempDir dir;
    std::string qcap(const char* name) const { return dir.file(std::string(name) + ".qcap"); }
    std::string vcd(const char* name) const { return dir.file(std::string(name) + ".vcd"); }
    Files() {
        for (const auto& [name, channels] :
             {std::pair{"uart", uartCapture()}, std::pair{"i2c", i2cCapture()}}) {
            std::ofstream(qcap(name)) << capture::captureFileText(channels);
            std::ofstream(vcd(name)) << reports::captureVcd(channels);
        }
    }
};

const Files& files() {
    static const Files made;
    return made;
}

struct Run {
    double wallS = -1;
    double cpuS = 0;
    double peakMb = 0;
    long lines = 0; // of its standard output
};

// One whole run, its standard input from a file when given, its output to a file whose lines
// are counted.
Run timedRun(const std::vector<std::string>& arguments, const std::string& input) {
    const std::string output = files().dir.file("output.txt");
    const bench::Timed timed = bench::timedRun(arguments, std::filesystem::current_path().string(),
                                               0, {input.empty() ? "/dev/null" : input, output});
    std::ifstream printed(output);
    const long lines =
        std::count(std::istreambuf_iterator<char>(printed), std::istreambuf_iterator<char>(), '\n');
    return {timed.wallS, timed.cpuS, static_cast<double>(timed.peakKb) / 1024.0, lines};
}

void runCase(benchmark::State& state, const std::vector<std::string>& arguments,
             const std::string& input = {}) {
    for (auto _ : state) {
        const Run run = timedRun(arguments, input);
        if (run.wallS < 0) {
            state.SkipWithError(("the run failed: " + arguments.front()).c_str());
            return;
        }
        state.SetIterationTime(run.wallS);
        state.counters["child_cpu_ms"] = run.cpuS * 1e3;
        state.counters["peak_mb"] = run.peakMb;
        // An annotation a line (and the host's rate line): the decoders did decode.
        state.counters["lines"] = static_cast<double>(run.lines);
    }
}

const char* kOurs[] = {"uart:baudrate=9600:rx=1", "i2c:scl=1:sda=2"};
const char* kTheirs[] = {"uart:baudrate=9600:rx=Canal1", "i2c:scl=Canal1:sda=Canal2"};
const char* kNames[] = {"uart", "i2c"};
const char* kIds[] = {"uart", "i2c"};

void BM_SigrokCli(benchmark::State& state) {
    const auto k = static_cast<std::size_t>(state.range(0));
    runCase(state, {"sigrok-cli", "-i", files().vcd(kNames[k]), "-P", kTheirs[k], "-A", kIds[k]});
}

void BM_Host(benchmark::State& state) {
    const auto k = static_cast<std::size_t>(state.range(0));
    runCase(state, {binFolder() + "/quonstrel-decode", "run", kOurs[k]}, files().qcap(kNames[k]));
}

void BM_CliShow(benchmark::State& state) {
    const auto k = static_cast<std::size_t>(state.range(0));
    std::vector<std::string> arguments = {binFolder() + "/quonstrel-cli", "show",
                                          files().qcap(k < 2 ? kNames[k] : "uart")};
    if (k < 2) {
        arguments.insert(arguments.end(), {"--decode", kOurs[k]});
    }
    runCase(state, arguments);
}

constexpr int kRuns = 11;

void named(benchmark::internal::Benchmark* b) {
    b->ArgNames({"capture"})
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kRuns)
        ->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SigrokCli)->Arg(0)->Arg(1)->Apply(named);
BENCHMARK(BM_Host)->Arg(0)->Arg(1)->Apply(named);
BENCHMARK(BM_CliShow)->Arg(0)->Arg(1)->Arg(2)->Apply(named);

} // namespace

BENCHMARK_MAIN();
