// Processing a full "X" reply: 576 frames (192 rows of each edge kind for each channel, one
// half of each per line) framed from the received bytes and parsed into new tables.
#include "probe/reply_framer.h"
#include "probe/value_table.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// Each line carries a rising half for one channel and a falling half for the same channel,
// so 3 channels x 192 rows take 576 lines.
std::string fullReply() {
    std::string reply;
    char line[64];
    int n = 0;
    for (int channel = 1; channel <= 3; ++channel) {
        for (int row = 0; row < 192; ++row) {
            const int overflows = row * 2;
            std::snprintf(line, sizeof line, "{%04d %d %05d %05d %d %05d %05d}\r\n", ++n % 10000,
                          channel, overflows, (row * 977) % 65536, channel, overflows + 1,
                          (row * 313) % 65536);
            reply += line;
        }
    }
    for (int i = 0; i < 192 * 3 - n; ++i) {
        reply += "{}";
    }
    reply += '^';
    return reply;
}

void BM_FrameAndParseFullReply(benchmark::State& state) {
    const std::string reply = fullReply();
    probe::ReplyFramer framer;
    // Received as the serial port hands it over: in chunks of a few dozen bytes.
    const std::size_t chunk = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        framer.reset();
        for (std::size_t at = 0; at < reply.size(); at += chunk) {
            framer.feed(reply.data() + at, std::min(chunk, reply.size() - at));
        }
        probe::ValueTable table = probe::parseValueTable(framer.lines());
        benchmark::DoNotOptimize(table);
    }
    state.counters["frames"] = static_cast<double>(framer.lines().size());
    state.counters["bytes"] = static_cast<double>(reply.size());
}
BENCHMARK(BM_FrameAndParseFullReply)->Arg(32)->Arg(4096)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
