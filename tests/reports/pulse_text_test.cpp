/*
 * Checks how durations, frequencies and percentages are worded, then the longer texts built from
 * them: the readout of the pulse at a given time and the statistics of a capture. The readout
 * cases go from a channel record to its timeline, then to the figures at one time and last to the
 * lines, so they depend on the capture code as well as on the wording.
 */
#include "reports/pulse_text.h"
#include "reports/time_text.h"

#include "tests/capture/capture_builder.h"
#include "tests/capture/demo_statistics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using capture_test::channel;
using capture_test::row;
using Lines = std::vector<std::string>;

// The unit is chosen after rounding, so 999.96 µs reads 1 ms and not 1000 µs, while 999.9 stays in
// µs. Microseconds keep one decimal, milliseconds three, and trailing zeros are dropped. A
// negative duration picks its unit by its size.
TEST(TimeText, DurationsFrequenciesAndPercentages) {
    const struct {
        double value;
        const char* text;
    } durations[] = {
        {0, "0 µs"},          {0.2, "0.2 µs"},    {12.4, "12.4 µs"},        {600, "600 µs"},
        {999.9, "999.9 µs"},  {999.96, "1 ms"},   {1000, "1 ms"},           {1234, "1.234 ms"},
        {1234.4, "1.234 ms"}, {5000, "5 ms"},     {23819.354, "23.819 ms"}, {242400, "242.4 ms"},
        {999999.6, "1 s"},    {1500000, "1.5 s"}, {2000001, "2.000001 s"},  {-600, "-600 µs"},
        {-1234, "-1.234 ms"},
    };
    for (const auto& d : durations) {
        EXPECT_EQ(reports::durationText(d.value), d.text) << d.value;
    }
    // Four significant digits, again rounded before the unit is picked: 999960 Hz becomes 1 MHz.
    // Tiny values are written out in full, without an exponent.
    const struct {
        double value;
        const char* text;
    } frequencies[] = {
        {100, "100 Hz"},
        {50, "50 Hz"},
        {40.95112, "40.95 Hz"},
        {810.37277, "810.4 Hz"},
        {0.2, "0.2 Hz"},
        {999.96, "1 kHz"},
        {1000, "1 kHz"},
        {12346, "12.35 kHz"},
        {333333.33, "333.3 kHz"},
        {2.5e6, "2.5 MHz"},
        {8.6321e-5, "0.00008632 Hz"},
        {1e-7, "0.0000001 Hz"},
        {999960, "1 MHz"},
    };
    for (const auto& f : frequencies) {
        EXPECT_EQ(reports::frequencyText(f.value), f.text) << f.value;
    }
    EXPECT_EQ(reports::percentText(50), "50 %");
    EXPECT_EQ(reports::percentText(100.0 / 3), "33.3 %");
    EXPECT_EQ(reports::percentText(97.5429), "97.5 %");
    EXPECT_EQ(reports::percentText(0.04), "0 %");
    // A spread keeps what a tenth would round away.
    const struct {
        // Below 1 % two significant digits are kept, so 0.04213 reads 0.042 %; from 1 % up a tenth
        // is enough, and 1.04 reads 1 %.
        double value;
        const char* text;
    } spreads[] = {{0, "0 %"},       {0.04213, "0.042 %"}, {0.000123, "0.00012 %"},
                   {0.97, "0.97 %"}, {1.04, "1 %"},        {12.34, "12.3 %"}};
    for (const auto& s : spreads) {
        EXPECT_EQ(reports::spreadPercentText(s.value), s.text) << s.value;
    }
}

TEST(PulseReadoutLines, SayWhatIsKnownOfThePeriod) {
    // High for 5 ms and low for 5 ms, from 1 ms to a last fall at 26 ms. The cases look inside a
    // pulse, before the first edge and after the last one.
    const capture::ChannelRecord square =
        channel(true, false, {row(1000, 6000), row(11000, 16000), row(21000, 26000)});
    // Each row's fall precedes its rise: low from 100 to 100.6 ms, then high until the next fall
    // at 101 ms. That makes a 1 ms period with 400 µs high, a duty cycle of 40 %.
    const capture::ChannelRecord bursts =
        channel(false, true, {row(100600, 100000), row(101600, 101000)});
    const struct {
        const char* name;
        int channel;
        capture::ChannelRecord data;
        double atUs;
        Lines expected;
    } cases[] = {
        {"a whole period",
         0,
         square,
         3000,
         {"Canal1: nivel alto, de 1 ms a 6 ms", "alto 5 ms, bajo 5 ms",
          "periodo 10 ms, 100 Hz, ciclo de trabajo 50 %"}},
        {"before the first edge",
         0,
         square,
         500,
         {"Canal1: nivel bajo, hasta 1 ms", "periodo incompleto: inicio de la captura"}},
        {"after the last edge",
         0,
         square,
         30000,
         {"Canal1: nivel bajo, desde 26 ms", "alto 5 ms",
          "periodo incompleto: final de la captura"}},
        {"a low pulse of a falling-edge channel",
         2,
         bursts,
         100300,
         {"Canal3: nivel bajo, de 100 ms a 100.6 ms", "alto 400 µs, bajo 600 µs",
          "periodo 1 ms, 1 kHz, ciclo de trabajo 40 %"}},
        {"no edges", 1, channel(true, false, {}), 100, {"Canal2: sin flancos"}},
    };
    for (const auto& c : cases) {
        // Case times are in microseconds and the timeline is in ticks, so they are converted
        // first. The channel number is passed on its own to the text below, counted from 0.
        const capture::PulseFigures figures =
            capture::pulseAt(capture::channelTimeline(c.data), capture::ticksAtUs(c.atUs));
        EXPECT_EQ(reports::pulseReadoutLines(c.channel, figures), c.expected) << c.name;
    }
}

// The expected lines come from a shared header, so a change of wording has to be made there.
TEST(StatisticsLines, TheDemoCaptureAsItsWaveformsAre) {
    EXPECT_EQ(reports::statisticsLines(capture_test::demoLike()),
              capture_test::kDemoStatisticsLines);
}

// One pulse gives a high time of 600 µs, but no complete low stretch or period, since no second
// rise follows. The inactive channel is left out; the active one without edges is still listed,
// with zeros.
TEST(StatisticsLines, OnlyActiveChannelsAndWhatTheyHold) {
    const capture::Channels channels{channel(true, false, {row(1000, 1600)}),
                                     channel(true, false, {row(1000, 1600)}, false),
                                     channel(false, true, {})};
    const Lines expected{
        "Canal1: 2 flancos, 1 pulso, 0 periodos completos",
        "  alto: mín 600 µs, medio 600 µs, máx 600 µs",
        "  bajo: ningún tramo completo",
        "  periodo: ningún periodo completo",
        "Canal3: 0 flancos, 0 pulsos, 0 periodos completos",
        "  alto: ningún tramo completo",
        "  bajo: ningún tramo completo",
        "  periodo: ningún periodo completo",
    };
    EXPECT_EQ(reports::statisticsLines(channels), expected);
}

} // namespace
