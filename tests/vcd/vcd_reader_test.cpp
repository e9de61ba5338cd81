// Value Change Dumps as real writers write them, read as the comparison's timelines.
#include "vcd/vcd_reader.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

using vcd::SignalMap;

// The changes of a channel as "ticks+" (rising) and "ticks-" (falling).
std::string changes(const capture::LevelTimeline& timeline) {
    std::string text;
    for (const capture::LevelChange& change : timeline.changes) {
        text +=
            (text.empty() ? "" : " ") + std::to_string(change.ticks) + (change.high ? "+" : "-");
    }
    return text;
}

vcd::VcdTimelines read(const std::string& text, const SignalMap& map = {}) {
    std::istringstream in(text);
    return vcd::readVcd(in, map);
}

std::string header(const std::string& timescale, const std::string& vars) {
    return "$date today $end\n$version test $end\n$timescale " + timescale + " $end\n" + vars +
           "$enddefinitions $end\n";
}

// Each timescale, with or without a blank: a rise at 5 units and a fall at 12.
TEST(VcdReader, EveryTimescaleToTheNearestTick) {
    const struct {
        const char* timescale;
        const char* expected; // channel 1
        std::int64_t roundingFs;
    } cases[] = {
        {"1s", "25000000+ 60000000-", 0},
        {"10 ms", "250000+ 600000-", 0},
        {"100ms", "2500000+ 6000000-", 0},
        {"1 us", "25+ 60-", 0},
        {"10us", "250+ 600-", 0},
        {"100 ns", "3+ 6-", 100'000'000}, // 0.5 us is 2.5 ticks: halves away from zero
        {"10ns", "0+ 1-", 80'000'000},    // 50 ns and 120 ns: 0.25 and 0.6 of a tick
        {"1 ns", "0+ 0-", 12'000'000},
        {"1ps", "0+ 0-", 12'000},
        {"100 fs", "0+ 0-", 1'200},
    };
    for (const auto& c : cases) {
        const vcd::VcdTimelines got =
            read(header(c.timescale, "$var wire 1 ! Canal1 $end\n") + "#0\n0!\n#5\n1!\n#12\n0!\n");
        EXPECT_EQ(changes(got.channels[0]), c.expected) << c.timescale;
        EXPECT_EQ(got.largestRoundingFs, c.roundingFs) << c.timescale;
    }
}

// Read for timing rules, every time stays the dump's own, in its unit, whatever the timescale;
// a glitch of no length leaves no edge.
TEST(VcdReader, InItsOwnUnitsEveryTimeStaysExact) {
    const struct {
        const char* timescale;
        std::string changes;
        const char* expected;
        std::int64_t timescaleFs;
    } cases[] = {
        {"1 ns", "#5\n1!\n#12\n0!\n", "5+ 12-", 1'000'000},
        {"100 fs", "#5\n1!\n#12\n0!\n", "5+ 12-", 100},
        {"1s", "#5\n1!\n#12\n0!\n", "5+ 12-", 1'000'000'000'000'000},
        {"1 ns", "#5\n1!\n#7\n0!\n1!\n#9\n0!\n", "5+ 9-", 1'000'000},
        {"1 ns", "#5\n1!\n0!\n1!\n#9\n0!\n", "5+ 9-", 1'000'000},
        // Eighteen digits of nanoseconds are no trouble.
        {"1 ns", "#999999999999999999\n1!\n", "999999999999999999+", 1'000'000},
    };
    for (const auto& c : cases) {
        std::istringstream in(header(c.timescale, "$var wire 1 ! Canal1 $end\n") + "#0\n0!\n" +
                              c.changes);
        const vcd::VcdTimelines got = vcd::readVcdInItsUnits(in, {});
        EXPECT_EQ(changes(got.channels[0]), c.expected) << c.timescale << " " << c.changes;
        EXPECT_EQ(got.timescaleFs, c.timescaleFs) << c.timescale;
        EXPECT_EQ(got.largestRoundingFs, 0) << c.timescale;
    }
    // Seconds past what 64 bits of 0.2 us ticks hold are refused, with their line.
    std::istringstream far(header("1 s", "$var wire 1 ! Canal1 $end\n") +
                           "#0\n0!\n#999999999999999999\n1!\n");
    try {
        vcd::readVcdInItsUnits(far, {});
        ADD_FAILURE() << "read a time past 64 bits of ticks";
    } catch (const vcd::VcdError& error) {
        EXPECT_EQ(error.kind, vcd::VcdError::Kind::Malformed);
        EXPECT_NE(std::string(error.what())
                      .find("línea 9: el tiempo 999999999999999999 no cabe en 64 bits"),
                  std::string::npos)
            << error.what();
    }
}

// Names as simulators write them: nested scopes, vectors of either bit order, one identifier
// for several signals, net types, and which one plays a channel by --map or by its tail.
TEST(VcdReader, SignalsBitsAndTheMap) {
    const std::string dump =
        header("1us",
               "$scope module tb $end\n"
               "$var reg 1 ! clk $end\n"
               "$scope module dut $end\n"
               "$var wire 1 ! clk_in $end\n" // the same identifier as tb.clk
               "$var logic 4 \" leds [3:0] $end\n"
               "$var wire 4 # bus [0:3] $end\n"
               "$var integer 8 $ count[7:0] $end\n"
               "$var real 64 % volts $end\n"
               "$var wire 1 & pwm_out $end\n"
               "$upscope $end\n"
               "$upscope $end\n") +
        "$dumpvars\n0!\nb0000 \"\nb0 #\nb0 $\nr0.5 %\n0&\n$end\n"
        "#10\n1!\nb0100 \"\nb1000 #\n1&\n#20\n0!\nb0000 \"\nb0 #\nr1.5 %\n#30\nb101 \"\n0&\n";
    const struct {
        const char* name;
        SignalMap map;
        std::array<const char*, 3> expected;
        std::array<const char*, 3> signalNames;
    } cases[] = {
        {"full names",
         {"tb.clk", "tb.dut.pwm_out", ""},
         {"50+ 100-", "50+ 150-", ""},
         {"tb.clk", "tb.dut.pwm_out", ""}},
        {"a unique tail, a shared identifier",
         {"clk_in", "", "dut.clk_in"},
         {"50+ 100-", "", "50+ 100-"},
         {"tb.dut.clk_in", "", "tb.dut.clk_in"}},
        // leds [3:0]: b0100 is bit 2; b101 is widened to 0101, bits 2 and 0.
        {"bits of [3:0]",
         {"leds[2]", "leds[0]", "leds[3]"},
         {"50+ 100- 150+", "150+", ""},
         {"tb.dut.leds[2]", "tb.dut.leds[0]", "tb.dut.leds[3]"}},
        // bus [0:3]: the leftmost character is bit 0.
        {"bits of [0:3]",
         {"bus[0]", "bus[3]", "count[0]"},
         {"50+ 100-", "", ""},
         {"tb.dut.bus[0]", "tb.dut.bus[3]", "tb.dut.count[0]"}},
    };
    for (const auto& c : cases) {
        const vcd::VcdTimelines got = read(dump, c.map);
        for (std::size_t ch = 0; ch < 3; ++ch) {
            EXPECT_EQ(changes(got.channels[ch]), c.expected[ch]) << c.name << " channel " << ch;
            EXPECT_EQ(got.signalNames[ch].value_or(""), c.signalNames[ch])
                << c.name << " channel " << ch;
        }
    }
}

// Only a change between 0 and 1 is an edge: none to or from x and z, none while dumping is off.
TEST(VcdReader, UnknownLevelsMakeNoEdge) {
    const struct {
        const char* name;
        const char* body;
        const char* expected;
        bool initialHigh;
    } cases[] = {
        {"x then levels", "#0\nx!\n#1\n1!\n#2\n0!\n", "10- ", true},
        {"through z", "#0\n0!\n#1\nz!\n#2\n1!\n#3\n0!\n", "15-", false},
        {"dumpoff makes x",
         "#0\n0!\n#1\n1!\n#2\n$dumpoff\nx!\n$end\n#3\n$dumpon\n1!\n$end\n#4\n0!\n", "5+ 20-",
         false},
        {"upper case X and Z", "#0\nX!\n#1\n0!\n#2\nZ!\n#3\n1!\n", "", false},
        {"a comment among changes", "#0\n0!\n$comment a note $end\n#2\n1!\n", "10+", false},
    };
    for (const auto& c : cases) {
        const vcd::VcdTimelines got = read(header("1 us", "$var wire 1 ! Canal1 $end\n") + c.body);
        std::string expected = c.expected;
        if (!expected.empty() && expected.back() == ' ') {
            expected.pop_back();
        }
        EXPECT_EQ(changes(got.channels[0]), expected) << c.name;
        EXPECT_EQ(got.channels[0].initialHigh, c.initialHigh) << c.name;
    }
}

// A file that is not a dump is refused with the line where it goes wrong.
TEST(VcdReader, MalformedFilesNameTheirLine) {
    const std::string vars = "$var wire 1 ! Canal1 $end\n";
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {header("3 ns", vars), "línea 3: $timescale necesita 1, 10 o 100"},
        {header("1 parsec", vars), "línea 3: $timescale"},
        {header("1ns", vars) + "#12a\n", "línea 6: se esperaba un tiempo tras '#', no '#12a'"},
        {header("1ns", vars) + "#5\n1!\n#4\n0!\n", "línea 8: el tiempo 4 es anterior"},
        {header("1ns", vars) + "#5\n1?\n", "línea 7: el identificador '?' no está declarado"},
        {header("1ns", vars) + "#5\nq!\n", "línea 7: no se entiende 'q!'"},
        {header("1ns", vars + "$var wire 2 \" v $end\n") + "#5\nb101 \"\n",
         "línea 8: el valor '101' no cabe en 2 bits"},
        {header("1ns", "$var wire 1 ! Canal1 [3:0] $end\n"), "línea 4: el rango '[3:0]'"},
        {header("1ns", "$var wire ! Canal1 $end\n"), "línea 4: $var necesita"},
        {"$timescale 1ns $end\n$upscope $end\n", "línea 2: $upscope sin $scope"},
        {"$timescale 1ns $end\n$var wire 1 ! Canal1 $end\n#0\n", "antes de $enddefinitions"},
        {"$timescale 1ns\n", "falta $end"},
        {"$timescale 1ns $end\n$var wire 1 ! Canal1 $end\n", "falta $enddefinitions"},
    };
    for (const auto& c : cases) {
        try {
            read(c.text);
            ADD_FAILURE() << "read: " << c.text;
        } catch (const vcd::VcdError& error) {
            EXPECT_EQ(error.kind, vcd::VcdError::Kind::Malformed) << c.text;
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << error.what() << "\nexpected: " << c.message;
        }
    }
}

// A dump that says nothing of the channels is refused with its signals, so one can be copied.
TEST(VcdReader, WithoutAMapTheSignalsAreListed) {
    const std::string dump = header("1ns", "$scope module tb $end\n$var wire 1 ! a $end\n"
                                           "$scope module u $end\n$var wire 1 \" a $end\n"
                                           "$var wire 2 # d $end\n$upscope $end\n$upscope $end\n");
    const struct {
        SignalMap map;
        const char* message;
    } cases[] = {
        {{},
         "no dice qué señal es cada canal: dé --map CANAL=NOMBRE (de 1 a 3); sus señales de "
         "1 bit son: tb.a, tb.u.a, tb.u.d[1], tb.u.d[0]"},
        {{"", "b", ""}, "--map 2=b: no hay ninguna señal b; sus señales de 1 bit son: tb.a,"},
        {{"a", "", ""}, "--map 1=a: hay más de una señal a (tb.a, tb.u.a)"},
        {{"u.d", "", ""}, "--map 1=u.d: no hay ninguna señal u.d"},
    };
    for (const auto& c : cases) {
        try {
            read(dump, c.map);
            ADD_FAILURE() << c.message;
        } catch (const vcd::VcdError& error) {
            EXPECT_EQ(error.kind, vcd::VcdError::Kind::Unmapped);
            EXPECT_EQ(std::string(error.what()).substr(0, std::string(c.message).size()),
                      c.message);
        }
    }
    EXPECT_EQ(changes(read(dump + "#0\n0\"\n#1000\n1\"\n", {"u.a", "", ""}).channels[0]), "5+");
    // What a map can choose from, from the header alone.
    std::istringstream header(dump + "#0\nq!\n");
    EXPECT_EQ(vcd::readSignalNames(header),
              (std::vector<std::string>{"tb.a", "tb.u.a", "tb.u.d[1]", "tb.u.d[0]"}));
}

// A mapped signal that changes more often than the comparison keeps is refused, not read into
// memory without bound; an unmapped one may change as often as it likes.
TEST(VcdReader, AChannelKeepsABoundedNumberOfChanges) {
    std::string dump = header("1ns", "$var wire 1 ! Canal1 $end\n$var wire 1 \" clk $end\n");
    for (int t = 0; t < 12; ++t) {
        dump += "#" + std::to_string(t) + "\n" + (t % 2 == 0 ? "0" : "1") + "!\n" +
                (t % 2 == 0 ? "1" : "0") + "\"\n";
    }
    std::istringstream fits(dump);
    EXPECT_EQ(vcd::readVcd(fits, {}, 11).channels[0].changes.size(), 11u);
    std::istringstream over(dump);
    try {
        vcd::readVcd(over, {}, 10);
        ADD_FAILURE() << "read past the bound";
    } catch (const vcd::VcdError& error) {
        EXPECT_EQ(error.kind, vcd::VcdError::Kind::TooManyChanges);
        EXPECT_STREQ(error.what(), "la señal de Canal1 cambia más de 10 veces");
    }
}

TEST(VcdReader, RecognisedByItsContent) {
    for (const char* text : {"$date\n", "  \n$timescale 1ns $end", "$version x $end", "$comment",
                             "$scope module a $end", "$var wire 1 ! a $end",
                             "META samplerate: 10000000\n$date x $end"}) {
        EXPECT_TRUE(vcd::looksLikeVcd(text)) << text;
    }
    for (const char* text : {"", "quonstrel-capture 1\n", "#0", "$enddefinitions", "date",
                             "META samplerate: 1\nquonstrel-capture 1", "METAL\n$date"}) {
        EXPECT_FALSE(vcd::looksLikeVcd(text)) << text;
    }
}

// A simulation's dump made as it is read: a fast clock of many unmapped signals around one
// mapped signal that changes now and then, far more bytes than the reader keeps.
class SimulationDump : public std::streambuf {
public:
    explicit SimulationDump(std::size_t bytes) : m_left(bytes) {
        m_chunk = header("1ns", "$scope module tb $end\n$var wire 1 ! pwm $end\n"
                                "$var wire 8 \" bus [7:0] $end\n$var wire 1 # clk $end\n"
                                "$upscope $end\n");
        setg(m_chunk.data(), m_chunk.data(), m_chunk.data() + m_chunk.size());
    }
    std::size_t pwmEdges() const { return m_pwmEdges; }

protected:
    int_type underflow() override {
        if (m_left == 0) {
            return traits_type::eof();
        }
        m_chunk.clear();
        for (int i = 0; i < 1000; ++i) {
            m_chunk += "#" + std::to_string(m_time) + "\n" + (m_time % 10 == 0 ? "1#" : "0#") +
                       "\nb" + std::to_string(10101010 + m_time % 2) + " \"\n";
            if (m_time % 50000 == 0) {
                m_chunk += (m_pwmEdges % 2 == 0 ? "1!\n" : "0!\n");
                ++m_pwmEdges;
            }
            m_time += 5;
        }
        m_left = m_chunk.size() >= m_left ? 0 : m_left - m_chunk.size();
        setg(m_chunk.data(), m_chunk.data(), m_chunk.data() + m_chunk.size());
        return traits_type::to_int_type(m_chunk.front());
    }

private:
    std::string m_chunk;
    std::size_t m_left;
    std::int64_t m_time = 0;
    std::size_t m_pwmEdges = 0;
};

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// 200 MB of dump read in a few megabytes: only the mapped signal's edges are kept.
TEST(VcdReader, AHugeDumpIsStreamedInBoundedMemory) {
    SimulationDump dump(200u << 20);
    std::istream in(&dump);
    const long before = peakKilobytes();
    const vcd::VcdTimelines got = vcd::readVcd(in, {"pwm", "", ""});
    const long grown = peakKilobytes() - before;
    EXPECT_EQ(got.channels[0].changes.size() + 1, dump.pwmEdges()); // the first sets the level
    EXPECT_GT(dump.pwmEdges(), 100u);
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer keeps freed memory in quarantine (256 MB by default), so the peak of a
    // sanitized run tells nothing of the reader's own.
    static_cast<void>(grown);
#else
    EXPECT_LT(grown, 32 * 1024) << "peak grew by " << grown << " kB";
#endif
}

} // namespace
