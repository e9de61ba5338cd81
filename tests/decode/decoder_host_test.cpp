// The real decoder host on the real libsigrokdecode: the virtual probe's captures decode to
// what they hold, at their exact times, as sigrok-cli decodes our VCD of them; stacks the
// library refuses, and a host that is missing or crashes.
#include "capture/channel_data.h"
#include "capture/level_timeline.h"
#include "decode/run/decoder_host.h"
#include "probe/value_table.h"
#include "reports/vcd_export.h"
#include "tests/support/temp_dir.h"
#include "tools/probe-sim/capture_file.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The same bound serves the host calls and the wait for sigrok-cli; QProcess takes it in
// milliseconds, so it is one minute.
constexpr int kTimeoutMs = 60'000;

// The tests run from their own folder: the host is the one just built.
const bool kHostNamed = ::setenv("QUONSTREL_DECODE_HOST", QUONSTREL_DECODE_HOST, 1) == 0;

// Turns a capture file into channel records: its frames are parsed as a value table, which is
// applied to channels whose options are set first. Each test gets its own copy.
capture::Channels captureOf(const std::string& name) {
    const auto frames =
        probesim::readCaptureFile(QUONSTREL_SOURCE_DIR "/tools/probe-sim/captures/" + name);
    // An EXPECT and not an ASSERT, because gtest's fatal assertions only compile in functions that
    // return void. An unreadable file therefore marks the test as failed, and the function goes on
    // with an empty frame list.
    EXPECT_TRUE(frames.has_value()) << name;
    capture::Channels channels{};
    // All channels get the same options, and packOptions comes after the flags of its channel are
    // set. The falling flag keeps its initial value.
    for (capture::ChannelRecord& channel : channels) {
        channel.active = channel.rising = true;
        capture::packOptions(channel);
    }
    probe::applyValueTable(channels,
                           probe::parseValueTable(frames.value_or(std::vector<std::string>{})));
    return channels;
}

// The annotations of one class, as (start tick, end tick, first text).
using Span = std::tuple<std::int64_t, std::int64_t, std::string>;
// Filters on the class name alone and keeps the order of the annotations. Stack and decoder are
// not looked at, so a class name shared by two decoders would give the spans of both.
std::vector<Span> spansOf(const decode::Decoded& decoded, const std::string& className) {
    std::vector<Span> spans;
    for (const decode::Annotation& a : decoded.annotations) {
        if (a.className == className) {
            spans.emplace_back(a.startTick, a.endTick, a.text());
        }
    }
    return spans;
}

// The path for captures that must decode cleanly: it checks the run and hands back only the
// decoded part. The checks don't stop the test, so callers assert the sizes of what they index.
decode::Decoded decoded(const std::string& capture, const std::vector<std::string>& stacks) {
    EXPECT_TRUE(kHostNamed);
    const decode::HostRun run = decode::decodeCapture(captureOf(capture), stacks, kTimeoutMs);
    // The text after << is evaluated only when the expectation fails, which is when run.error
    // holds a value to dereference.
    EXPECT_FALSE(run.error) << run.error->message;
    EXPECT_TRUE(run.decoded.failures.empty());
    // The virtual probe's captures are short: one sample a tick, every time exact.
    EXPECT_EQ(run.decoded.samplerateHz, 5'000'000U);
    // One sample a tick at 5 MHz makes a tick 200 ns, and lets the tests below compare annotation
    // times with tick numbers directly.
    EXPECT_EQ(run.decoded.ticksPerSample, 1);
    return run.decoded;
}

// Ticks of the files' edges (tools/probe-sim/captures/make_captures.py): 9600 baud is
// 520.83 ticks a bit.
TEST(DecoderHost, UartTextOnChannelOne) {
    // Stacks number the channels from 1 while annotations number them from 0, so rx=1 here comes
    // back as channel 0 at the end of the test.
    const decode::Decoded d = decoded("uart-hola.cap", {"uart:baudrate=9600:rx=1:format=ascii"});
    const std::vector<Span> data = spansOf(d, "rx-data");
    ASSERT_EQ(data.size(), 5U);
    std::string text;
    for (const Span& s : data) {
        text += std::get<2>(s);
    }
    // Five data annotations: four letters and the byte 0A, which the ascii format writes in
    // brackets as hex because it is not printable.
    EXPECT_EQ(text, "HOLA[0A]");
    // Each start bit begins at its falling edge, exactly; the data follows one bit later.
    const std::vector<Span> starts = spansOf(d, "rx-start");
    // Must be fatal: the loop indexes starts, and data in step with it.
    ASSERT_EQ(starts.size(), 5U);
    for (std::size_t k = 0; k < starts.size(); ++k) {
        // Twelve bits of 520.83 ticks are exactly 6250, so the edges fall on whole ticks: 5000,
        // 11250, 17500, 23750 and 30000.
        const std::int64_t edge = 5000 + static_cast<std::int64_t>(k) * 6250; // 12 bits apart
        EXPECT_EQ(std::get<0>(starts[k]), edge) << k;
        // One bit after the edge is 520.83 ticks, which lands on the next whole tick: for the
        // first byte 5000 + 521 = 5521.
        EXPECT_EQ(std::get<0>(data[k]), edge + 521) << k;
    }
    for (const decode::Annotation& a : d.annotations) {
        EXPECT_EQ(a.decoder, "uart");
        EXPECT_EQ(a.channel, 0);
    }
}

// Here the channels go by name instead of number, and the comma stacks eeprom24xx on the output of
// i2c.
TEST(DecoderHost, I2cWriteAndAStackedEeprom) {
    const decode::Decoded d = decoded("i2c-write.cap", {"i2c:scl=Canal1:sda=Canal2,eeprom24xx"});
    EXPECT_EQ(spansOf(d, "start"), (std::vector<Span>{{1000, 1000, "Start"}}));
    // A bit takes 50 ticks, which is 100 kHz. The seven address bits fill 1037 to 1387, and the
    // write bit, an annotation of the same class, the 50 ticks after them.
    EXPECT_EQ(spansOf(d, "address-write"),
              (std::vector<Span>{{1037, 1387, "Address write: 50"}, {1387, 1437, "Write"}}));
    // Eight bits of 50 ticks make 400. The gap from 1887 to 1937 is the acknowledge bit between
    // the two bytes.
    EXPECT_EQ(spansOf(d, "data-write"),
              (std::vector<Span>{{1487, 1887, "Data write: 10"}, {1937, 2337, "Data write: 2A"}}));
    // One acknowledge for the address and one for each of the two data bytes.
    EXPECT_EQ(spansOf(d, "ack").size(), 3U);
    EXPECT_EQ(spansOf(d, "stop"), (std::vector<Span>{{2399, 2399, "Stop"}}));
    // The decoder stacked on i2c reads the same write as an EEPROM's.
    EXPECT_EQ(spansOf(d, "byte-write"),
              (std::vector<Span>{{1000, 2399, "Byte write (addr=10, 1 byte): 2A"}}));
    // The stack names no channel for eeprom24xx, yet its annotations must still carry one: channel
    // 0, which is Canal1.
    const auto eeprom = std::find_if(d.annotations.begin(), d.annotations.end(),
                                     [](const auto& a) { return a.decoder == "eeprom24xx"; });
    ASSERT_NE(eeprom, d.annotations.end());
    EXPECT_EQ(eeprom->channel, 0);
}

TEST(DecoderHost, NecFrameOnChannelThree) {
    const decode::Decoded d = decoded("nec-ir.cap", {"ir_nec:ir=3"});
    // 67500 ticks of 200 ns are 13.5 ms, the 9 ms burst and 4.5 ms space that open a NEC frame.
    EXPECT_EQ(spansOf(d, "leader-code"), (std::vector<Span>{{25000, 92500, "Leader code"}}));
    // Fatal, since the next line reads element 0; the same holds for the command below.
    ASSERT_EQ(spansOf(d, "addr").size(), 1U);
    EXPECT_EQ(std::get<2>(spansOf(d, "addr")[0]), "Address: 0x59");
    ASSERT_EQ(spansOf(d, "cmd").size(), 1U);
    EXPECT_EQ(std::get<2>(spansOf(d, "cmd")[0]), "Command: 0x16");
    EXPECT_EQ(d.annotations.front().channel, 2);
}

// Both stacks read Canal2, one as sda and the other as rx. The stack field, an index into the list
// passed in, tells their annotations apart.
TEST(DecoderHost, TwoStacksDecodeApart) {
    const decode::Decoded d =
        decoded("i2c-write.cap", {"i2c:scl=1:sda=2", "uart:baudrate=9600:rx=2"});
    // Checked on its own because all_of is also true for an empty list.
    EXPECT_TRUE(std::any_of(d.annotations.begin(), d.annotations.end(),
                            [](const auto& a) { return a.stack == 0 && a.decoder == "i2c"; }));
    // Each equality works both ways: stack 0 holds i2c annotations and nothing else does, and
    // channel 1 appears on stack 1 alone, although i2c has its sda there too.
    EXPECT_TRUE(std::all_of(d.annotations.begin(), d.annotations.end(), [](const auto& a) {
        return (a.stack == 0) == (a.decoder == "i2c") && (a.stack == 1) == (a.channel == 1);
    }));
}

// sigrok-cli's lines "START-END decoder-1: text", its samples those of our VCD's 100 ns
// timescale: two a tick.
std::vector<Span> sigrokSpans(const std::string& vcd, const std::string& stack,
                              const std::string& decoder) {
    QProcess sigrok;
    // The arguments go as a list with no shell between, so the colons and equals signs of a stack
    // need no quoting.
    sigrok.start("sigrok-cli",
                 {"-i", QString::fromStdString(vcd), "-P", QString::fromStdString(stack), "-A",
                  QString::fromStdString(decoder), "--protocol-decoder-samplenum"});
    EXPECT_TRUE(sigrok.waitForFinished(kTimeoutMs));
    std::vector<Span> spans;
    // The output ends in a newline, so the last piece is empty; the check below drops it.
    for (const QByteArray& line : sigrok.readAllStandardOutput().split('\n')) {
        // For "2000-2000 i2c-1: Start" dash is 4, space 9 and colon 15, and the text begins at 17.
        // Only the first match counts, so a dash in the decoder's name or a colon in the text does
        // no harm.
        const int dash = line.indexOf('-');
        const int space = line.indexOf(' ');
        const int colon = line.indexOf(": ");
        // indexOf gives -1 when it finds nothing, so a missing space falls below dash and a
        // missing colon below space, and these comparisons also skip lines that lack a part.
        if (dash < 0 || space < dash || colon < space) {
            continue;
        }
        spans.emplace_back(line.left(dash).toLongLong(),
                           line.mid(dash + 1, space - dash - 1).toLongLong(),
                           line.mid(colon + 2).toStdString());
    }
    return spans;
}

TEST(DecoderHost, AgreesWithSigrokCliOnOurVcd) {
    // execute returns a negative number when the program can't be started, so a machine without
    // sigrok-cli skips the test.
    if (QProcess::execute("sigrok-cli", {"--version"}) != 0) {
        GTEST_SKIP() << "sigrok-cli is not installed";
    }
    const struct {
        const char* capture;
        std::string ours;
        std::string theirs;
        const char* decoder;
    } cases[] = {
        {"uart-hola.cap", "uart:baudrate=9600:rx=1", "uart:baudrate=9600:rx=Canal1", "uart"},
        {"i2c-write.cap", "i2c:scl=1:sda=2", "i2c:scl=Canal1:sda=Canal2", "i2c"},
        {"nec-ir.cap", "ir_nec:ir=3", "ir_nec:ir=Canal3", "ir_nec"},
    };
    const TempDir dir;
    for (const auto& c : cases) {
        const capture::Channels channels = captureOf(c.capture);
        const std::string vcd = dir.file("capture.vcd");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before sigrok-cli opens it. Each case overwrites the same file.
        std::ofstream(vcd) << reports::captureVcd(channels);
        std::vector<Span> theirs = sigrokSpans(vcd, c.theirs, c.decoder);
        const decode::HostRun run = decode::decodeCapture(channels, {c.ours}, kTimeoutMs);
        ASSERT_FALSE(run.error) << c.capture;
        // The VCD ends at the last edge, so sigrok-cli never sees the line settle after it (a
        // UART's last stop bit): what ends later is ours alone.
        std::int64_t lastEdge = 0;
        for (const capture::ChannelRecord& channel : channels) {
            const capture::LevelTimeline timeline = capture::channelTimeline(channel);
            // A channel without changes has no last element to read.
            if (!timeline.changes.empty()) {
                lastEdge = std::max(lastEdge, timeline.changes.back().ticks);
            }
        }
        std::vector<Span> ours;
        for (const decode::Annotation& a : run.decoded.annotations) {
            // The extra tick keeps an annotation whose end is rounded to just past the last edge.
            if (a.endTick <= lastEdge + 1) {
                ours.emplace_back(a.startTick, a.endTick, a.text());
            }
        }
        // Equal sizes let the loop below index both lists, and the next check stops two empty
        // lists from passing as agreement.
        ASSERT_EQ(ours.size(), theirs.size()) << c.capture;
        ASSERT_FALSE(ours.empty()) << c.capture;
        // Both lists are put in the same order, by start and then by text, so annotations that
        // begin together still pair up whatever order each side gave them in.
        std::sort(ours.begin(), ours.end(), [](const Span& a, const Span& b) {
            return std::tie(std::get<0>(a), std::get<2>(a)) <
                   std::tie(std::get<0>(b), std::get<2>(b));
        });
        std::sort(theirs.begin(), theirs.end(), [](const Span& a, const Span& b) {
            return std::tie(std::get<0>(a), std::get<2>(a)) <
                   std::tie(std::get<0>(b), std::get<2>(b));
        });
        // The same annotations, their times within one of our samples: a bit of 520.83 ticks
        // rounds a little differently at 10 MHz.
        for (std::size_t k = 0; k < ours.size(); ++k) {
            EXPECT_EQ(std::get<2>(ours[k]), std::get<2>(theirs[k])) << c.capture << " " << k;
            // Ours are doubled to reach 100 ns samples, and 2 of those are one tick: a start at
            // tick 1000 accepts 1998 to 2002.
            EXPECT_LE(std::abs(2 * std::get<0>(ours[k]) - std::get<0>(theirs[k])), 2)
                << c.capture << " " << std::get<2>(ours[k]);
            EXPECT_LE(std::abs(2 * std::get<1>(ours[k]) - std::get<1>(theirs[k])), 2)
                << c.capture << " " << std::get<2>(ours[k]);
        }
    }
}

TEST(DecoderHost, StacksTheLibraryRefusesAreWrongUsageInItsWords) {
    const struct {
        std::string stack;
        std::string words;
    } cases[] = {
        {"nosuchdecoder:rx=1", "No module named 'nosuchdecoder'"},
        {"uart:bogus=1", "Protocol decoder UART has no channel 'bogus'."},
        {"i2c:scl=1", "Required channel 'sda'"},
        {"uart:rx=4", "rx=4 no es una opción del decodificador ni un canal 1..3"},
        {"uart:rx=1:baudrate=fast", "la opción baudrate no admite el valor 'fast'"},
        {"i2c:scl=1:sda=2,eeprom24xx:wp=1", "lee lo que decodifica i2c, no canales"},
        {"uart:rx=1,nosuchdecoder", "No module named 'nosuchdecoder'"},
    };
    for (const auto& c : cases) {
        // The faulty stack follows a good one, so a single bad stack must fail the whole list.
        const decode::HostRun checked = decode::checkStacks({"uart:rx=1", c.stack}, kTimeoutMs);
        ASSERT_TRUE(checked.error) << c.stack;
        EXPECT_EQ(checked.error->kind, decode::HostErrorKind::Usage) << c.stack;
        // Only a fragment is looked for, so the rest of the message may vary.
        EXPECT_NE(checked.error->message.find(c.words), std::string::npos)
            << c.stack << ": " << checked.error->message;
    }
    // The counterpart: names and numbers are both accepted, and several stacks may pass together.
    EXPECT_FALSE(decode::checkStacks({"uart:rx=Canal1", "i2c:scl=2:sda=3"}, kTimeoutMs).error);
}

TEST(DecoderHost, CatalogHasTheCommonDecodersWithTheirOptions) {
    const decode::HostCatalog catalog = decode::listDecoders(kTimeoutMs);
    ASSERT_FALSE(catalog.error) << catalog.error->message;
    const auto uart = std::find_if(catalog.decoders.begin(), catalog.decoders.end(),
                                   [](const auto& d) { return d.id == "uart"; });
    ASSERT_NE(uart, catalog.decoders.end());
    const auto baud = std::find_if(uart->options.begin(), uart->options.end(),
                                   [](const auto& o) { return o.id == "baudrate"; });
    ASSERT_NE(baud, uart->options.end());
    // Defaults arrive as text, even for a numeric option.
    EXPECT_EQ(baud->defaultValue, "115200");
    for (const char* id : {"i2c", "ir_nec", "eeprom24xx", "onewire_link", "am230x"}) {
        EXPECT_TRUE(std::any_of(catalog.decoders.begin(), catalog.decoders.end(),
                                [id](const auto& d) { return d.id == id; }))
            << id;
    }
}

// A host that is not there, or that dies, is an error of its own, never an empty success.
class OtherHost : public ::testing::Test {
protected:
    // Works only while the variable is looked up at each host call, since earlier tests in the
    // process have already used the built host.
    void useHost(const std::string& path) { ::setenv("QUONSTREL_DECODE_HOST", path.c_str(), 1); }
    // Runs even when an ASSERT ends the test early, so later tests get the built host back.
    void TearDown() override { ::setenv("QUONSTREL_DECODE_HOST", QUONSTREL_DECODE_HOST, 1); }
    TempDir m_dir;
};

TEST_F(OtherHost, MissingSaysWhatToInstall) {
    // The name lies in a fresh temporary folder and is never created. Decoding and listing must
    // both report it.
    useHost(m_dir.file("absent"));
    const decode::HostRun run =
        decode::decodeCapture(captureOf("uart-hola.cap"), {"uart:rx=1"}, kTimeoutMs);
    ASSERT_TRUE(run.error);
    EXPECT_EQ(run.error->kind, decode::HostErrorKind::Missing);
    EXPECT_NE(run.error->message.find("instale el paquete quonstrel-decode"), std::string::npos)
        << run.error->message;
    const decode::HostCatalog catalog = decode::listDecoders(kTimeoutMs);
    ASSERT_TRUE(catalog.error);
    EXPECT_EQ(catalog.error->kind, decode::HostErrorKind::Missing);
}

TEST_F(OtherHost, OneThatCrashesOrMumblesFails) {
    // In turn: death by signal after some output, a silent failing exit, a clean exit with an
    // unreadable line, and an error the host reports itself. The doubled backslashes leave \t and
    // \n for the shell's printf to turn into a tab and a newline.
    const struct {
        const char* script;
        const char* words;
    } cases[] = {
        {"printf 'rate\\t5000000\\t1\\n'; kill -SEGV $$", "terminó de forma anómala"},
        {"exit 1", "terminó con el estado 1"},
        {"echo hello", "línea no válida: 'hello'"},
        {"printf 'error\\tmissing\\tno decoders\\n'; exit 3", "libsigrokdecode4"},
    };
    for (const auto& c : cases) {
        const std::string host = m_dir.file("host.sh");
        // The script drains its input before acting, so the sender is not cut off halfway. The
        // stream closes with the statement; Linux refuses to execute a file still open for
        // writing.
        std::ofstream(host) << "#!/bin/sh\ncat > /dev/null\n" << c.script << "\n";
        // A new file is not executable. Write permission stays, as the next case rewrites the same
        // file.
        std::filesystem::permissions(host, std::filesystem::perms::owner_all);
        useHost(host);
        const decode::HostRun run =
            decode::decodeCapture(captureOf("uart-hola.cap"), {"uart:rx=1"}, kTimeoutMs);
        ASSERT_TRUE(run.error) << c.script;
        EXPECT_NE(run.error->message.find(c.words), std::string::npos)
            << c.script << ": " << run.error->message;
    }
}

} // namespace
