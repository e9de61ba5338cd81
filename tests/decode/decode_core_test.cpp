// The decoding rules without the library: what a user asks, the samples a capture becomes, the
// host's records and the report's lines.
#include "decode/annotation_boxes.h"
#include "decode/decoded_text.h"
#include "decode/decoder_info.h"
#include "decode/decoder_spec.h"
#include "decode/host_fields.h"
#include "decode/host_records.h"
#include "decode/sample_plan.h"
#include "decode/stack_choice.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace decode;

// Commas part the decoders and colons the options, and an option splits at its first equals sign,
// so "format=a=b" gives the value "a=b". An empty value is accepted; an empty decoder name, an
// empty option name or an option without an equals sign refuses the whole text.
TEST(DecoderSpec, SplitsStacksAsSigrokCliDoes) {
    const struct {
        std::string text;
        std::optional<DecoderStack> stack;
    } cases[] = {
        {"uart:baudrate=9600:rx=1", DecoderStack{{{"uart", {{"baudrate", "9600"}, {"rx", "1"}}}}}},
        {"i2c:scl=1:sda=2,eeprom24xx",
         DecoderStack{{{"i2c", {{"scl", "1"}, {"sda", "2"}}}, {"eeprom24xx", {}}}}},
        {"ir_nec", DecoderStack{{{"ir_nec", {}}}}},
        {"uart:format=a=b", DecoderStack{{{"uart", {{"format", "a=b"}}}}}},
        {"uart:rx=", DecoderStack{{{"uart", {{"rx", ""}}}}}},
        {"", std::nullopt},
        {":rx=1", std::nullopt},
        {"uart:rx", std::nullopt},
        {"uart:=1", std::nullopt},
        {"uart,,i2c", std::nullopt},
        {"uart,", std::nullopt},
    };
    for (const auto& c : cases) {
        const ParsedStack parsed = parseDecoderStack(c.text);
        EXPECT_EQ(parsed.stack, c.stack) << c.text;
        // An error text is present exactly when there is no stack, so a caller may test either
        // one.
        EXPECT_EQ(parsed.error.empty(), c.stack.has_value()) << c.text << ": " << parsed.error;
        // Writing the stack back must give the very text it came from, which holds just as long as
        // the options keep their order and empty values are kept.
        if (parsed.stack) {
            EXPECT_EQ(stackText(*parsed.stack), c.text);
        }
    }
}

// Names count from 1 and the result from 0. The whole name has to match: "Canal12" is refused, not
// read as channel 1 with something after it.
TEST(DecoderSpec, NamesChannelsOneToThreeOrCanal) {
    const struct {
        std::string name;
        std::optional<int> index;
    } cases[] = {
        {"1", 0},
        {"3", 2},
        {"Canal2", 1},
        {"canal3", 2},
        {"CANAL1", 0},
        {"0", std::nullopt},
        {"4", std::nullopt},
        {"Canal", std::nullopt},
        {"Canal12", std::nullopt},
        {"Canal4", std::nullopt},
        {"c1", std::nullopt},
        {"", std::nullopt},
        {" 1", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(channelIndexOf(c.name), c.index) << c.name;
    }
}

capture::LevelTimeline timeline(bool initialHigh, std::vector<capture::LevelChange> changes) {
    capture::LevelTimeline t;
    t.initialHigh = initialHigh;
    t.changes = std::move(changes);
    return t;
}

// Channels left out get a default timeline without changes, so a case spells out just the ones
// that matter to it.
Timelines channels(capture::LevelTimeline first, capture::LevelTimeline second = {},
                   capture::LevelTimeline third = {}) {
    return {std::move(first), std::move(second), std::move(third)};
}

// A plan is the ticks per sample, the first tick and the sample count. The long cases end with a
// tail of a tenth of their length instead of kTailTicks, and the last 1 in the counts is there
// because both end ticks are sampled. A pulse must keep 8 samples: 20 ticks at 2 a sample give 10,
// but at 4 would give 5, so 2 is chosen even though the capture is long.
TEST(SamplePlan, OneSampleATickUnlessTheCaptureIsLong) {
    // With its tail this makes 147639500 ticks. At 4 ticks a sample that is 36909876 samples,
    // which fits; at 2 it would be about 73.8 million, which the plan accepts just to keep a short
    // pulse visible.
    const std::int64_t long_ = std::int64_t{1} << 27; // 26.8 s
    const struct {
        const char* what;
        Timelines timelines;
        SamplePlan plan;
    } cases[] = {
        {"nothing recorded: the tail alone", channels({}), {1, 0, kTailTicks + 1}},
        {"a short pulse: exact ticks, a tail of 10 ms",
         channels(timeline(false, {{100, true}, {200, false}})),
         {1, 0, 200 + kTailTicks + 1}},
        {"an edge before tick 0 starts the samples",
         channels({}, timeline(true, {{-40, false}, {60, true}})),
         {1, -40, 100 + kTailTicks + 1}},
        {"long, with long pulses: the smallest divisor of 5 MHz that fits",
         channels(timeline(false, {{0, true}, {long_, false}})),
         {4, 0, static_cast<std::uint64_t>((long_ + long_ / 10) / 4 + 1)}},
        {"long, but a 12-tick pulse keeps 8 samples: fineness wins",
         channels(timeline(false, {{0, true}, {12, false}, {long_, true}})),
         {1, 0, static_cast<std::uint64_t>(long_ + long_ / 10 + 1)}},
        {"long, a 20-tick pulse: as coarse as keeps it 8 samples",
         channels(timeline(false, {{0, true}, {20, false}, {long_, true}})),
         {2, 0, static_cast<std::uint64_t>((long_ + long_ / 10) / 2 + 1)}},
    };
    for (const auto& c : cases) {
        const SamplePlan plan = planSamples(c.timelines);
        EXPECT_EQ(plan, c.plan) << c.what;
        // The step has to divide the tick rate, so that the sample rate is a whole number of
        // hertz.
        EXPECT_EQ(kTickHz % plan.ticksPerSample, 0) << c.what;
    }
}

// Reads a stream to its end through a buffer of the given size. A fill that returns 0 ends the
// loop, so chunk must be at least 1, and the last fill may be partial, which is why n samples are
// copied and not the whole buffer.
std::vector<std::uint8_t> allSamples(const Timelines& timelines, const SamplePlan& plan,
                                     std::size_t chunk) {
    SampleStream stream(timelines, plan);
    std::vector<std::uint8_t> all;
    std::vector<std::uint8_t> buffer(chunk);
    while (const std::size_t n = stream.fill(buffer)) {
        all.insert(all.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
    }
    // The stream must stop at the planned count, neither short of it nor past it.
    EXPECT_EQ(stream.position(), plan.sampleCount);
    return all;
}

// A sample is a bit mask: channel 1 is worth 1 and channel 3 is worth 4. At tick 5 channel 3 rises
// while channel 1 is low, giving 4; at tick 7 channel 1 rises too, giving 5. Ticks before the
// first change hold the initial level, negative ones included.
TEST(SampleStream, EachSampleHoldsTheLevelsAtItsTick) {
    // Channel 1 high until tick 3, low until 7; channel 3 low until 5.
    const Timelines timelines = {
        timeline(true, {{3, false}, {7, true}}), {}, timeline(false, {{5, true}})};
    const struct {
        SamplePlan plan;
        std::vector<std::uint8_t> samples;
    } cases[] = {
        {{1, 0, 10}, {1, 1, 1, 0, 0, 4, 4, 5, 5, 5}},
        // Every second tick: a change shows from the first sample at or after it.
        {{2, 0, 5}, {1, 1, 0, 4, 5}},
        {{1, -2, 6}, {1, 1, 1, 1, 1, 0}},
    };
    for (const auto& c : cases) {
        // The result must not depend on how the reads are cut. Sizes 1 and 3 make the stream carry
        // its levels from one fill to the next, and 64 holds more than any of these plans has.
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{64}}) {
            EXPECT_EQ(allSamples(timelines, c.plan, chunk), c.samples)
                << c.plan.ticksPerSample << " ticks a sample, chunks of " << chunk;
        }
    }
}

TEST(HostFields, AnyTextComesBackAsItWas) {
    // Tabs part the fields and line breaks the records, so both are escaped inside a field. The
    // backslash needs escaping as well: otherwise the text of a backslash followed by a t would
    // come back as a tab.
    const std::vector<std::string> fields = {"ann", "tab\there",     "line\nbreak\r", "back\\slash",
                                             "",    "\\t literally", "ñ µs"};
    const std::string line = joinFields(fields);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(splitFields(line), fields);
    // A backslash before anything else, or last, stands for itself.
    EXPECT_EQ(splitFields("a\\x\\"), std::vector<std::string>{"a\\x\\"});
}

TEST(HostRecords, ARunReadsBack) {
    // The failure's message carries quotes and a tab, so this also shows that records escape their
    // fields before the tabs are put between them.
    const Annotation a{"uart", 1, 2, "rx-data", "rx-data", 5521, 9688, {"H", "4"}};
    const DecoderFailure f{0, "i2c", 4000, "Exception: \"boom\"\ttab"};
    const std::string text =
        rateRecord(5'000'000, 1) + '\n' + annotationRecord(a) + '\n' + failureRecord(f) + '\n';
    const HostRun run = parseRunRecords(text);
    EXPECT_FALSE(run.error);
    EXPECT_EQ(run.decoded, (Decoded{5'000'000, 1, {a}, {f}}));

    // A host that refuses to run sends an error record alone, with no rate before it; its kind and
    // message must come through unchanged.
    const HostRun refused = parseRunRecords(errorRecord({HostErrorKind::Usage, "no 'foo'"}));
    EXPECT_EQ(refused.error, (HostError{HostErrorKind::Usage, "no 'foo'"}));
}

TEST(HostRecords, ALineThatIsNoRecordIsAnError) {
    for (const std::string line :
         {"hello", "ann\t0\tuart\t5\trow\tclass\t1\t2", "ann\tx\tuart\t0\trow\tclass\t1\t2",
          "rate\t5000000\t0", "failed\t0\ti2c\tsoon\tboom", "error\tpanic\tx"}) {
        // A good rate record goes first, so that the error can come from nothing but the line
        // under test.
        const HostRun run = parseRunRecords(rateRecord(5'000'000, 1) + "\n" + line + "\n");
        // Stops the test here on failure, because the next checks read through the optional error.
        ASSERT_TRUE(run.error) << line;
        EXPECT_EQ(run.error->kind, HostErrorKind::Internal) << line;
        // The message must quote at least the start of the refused line, so that whoever reads it
        // can tell which output was wrong.
        EXPECT_NE(run.error->message.find(line.substr(0, 4)), std::string::npos) << line;
    }
}

// Shared by the catalog and the stack choice tests. Their expected texts rely on the order here,
// rx before tx and baudrate before parity, and on the defaults 115200 and none.
DecoderInfo uartInfo() {
    return {"uart",
            "UART",
            "Universal Asynchronous Receiver/Transmitter",
            "Asynchronous, serial bus.",
            {"logic"},
            {"uart"},
            {{"rx", "RX", "UART receive line", false}, {"tx", "TX", "UART transmit line", false}},
            {{"baudrate", "Baud rate", "115200", {}},
             {"parity", "Parity", "none", {"none", "odd", "even"}}},
            {{"rx-data", "RX data"}}};
}

// A decoder takes several records, and those of three decoders are run together here, so the
// parser has to find where one ends and the next begins. The wide decoder, with four channels
// flagged true, must still be read back; leaving it out is the work of usableDecoders.
TEST(DecoderInfo, CatalogReadsBackAndListsWhatFitsThreeChannels) {
    DecoderInfo wide{"wide", "W", "Wide bus", "Needs four.", {"logic"}, {}, {}, {}, {}};
    for (const char* id : {"d0", "d1", "d2", "d3"}) {
        wide.channels.push_back({id, id, id, true});
    }
    const DecoderInfo stacked{"eeprom24xx", "24xx", "24xx I2C EEPROM", "EEPROM.", {"i2c"}, {}, {},
                              {},           {}};
    std::string text;
    for (const DecoderInfo& d : {wide, uartInfo(), stacked}) {
        for (const std::string& record : decoderRecords(d)) {
            text += record + '\n';
        }
    }
    const HostCatalog catalog = parseCatalogRecords(text);
    ASSERT_FALSE(catalog.error) << catalog.error->message;
    EXPECT_EQ(catalog.decoders, (std::vector<DecoderInfo>{wide, uartInfo(), stacked}));

    // The wide decoder is dropped, and eeprom24xx comes ahead of uart although it was read after
    // it.
    EXPECT_EQ(usableDecoders(catalog.decoders), (std::vector<DecoderInfo>{stacked, uartInfo()}));
    // The listing keeps the order it is given. A decoder fed by another one gets a "sobre" line
    // naming its input, while uart, fed by "logic", gets none.
    EXPECT_EQ(decoderListing({uartInfo(), stacked}),
              (std::vector<std::string>{
                  "uart  Universal Asynchronous Receiver/Transmitter: Asynchronous, serial bus.",
                  "    canales: rx, tx", "    baudrate=115200  Baud rate",
                  "    parity=none  Parity (none, odd, even)",
                  "eeprom24xx  24xx I2C EEPROM: EEPROM.", "    sobre: i2c"}));
}

// A tick is 0.2 us, so 6172 ticks are 1234.4. The lowest 64-bit value is here because its
// magnitude does not fit the signed type: negating it first would overflow, and going through a
// double would lose digits.
TEST(DecodedText, TimesAreExactMicroseconds) {
    const struct {
        std::int64_t ticks;
        const char* text;
    } cases[] = {{0, "0"},   {1, "0.2"},       {4, "0.8"},
                 {5, "1"},   {6172, "1234.4"}, {-1, "-0.2"},
                 {-5, "-1"}, {-6, "-1.2"},     {INT64_MIN, "-1844674407370955161.6"}};
    for (const auto& c : cases) {
        EXPECT_EQ(tickUsText(c.ticks), c.text) << c.ticks;
    }
}

TEST(DecodedText, ReportCsvAndPlaces) {
    Decoded decoded;
    // The second number of an annotation, and the first of a failure, is the place of its stack in
    // the list given to the report. Stack 2 has neither, so it is reported with "nada".
    decoded.annotations = {{"uart", 0, 0, "rx-data", "rx-data", 5521, 9688, {"H"}},
                           {"uart", 0, 0, "rx-data", "rx-data", 11771, 15938, {"a,\"b\""}},
                           {"eeprom24xx", 1, 1, "fields", "data", 1937, 2337, {"Data", "D"}}};
    // Tick 5000 shows as 1000 µs in the report. The failure has its line there, but none in the
    // CSV.
    decoded.failures = {{1, "i2c", 5000, "boom"}};
    EXPECT_EQ(
        decodedReport(decoded, {"uart:rx=1", "i2c:scl=2:sda=3,eeprom24xx", "ir_nec:ir=3"}),
        (std::vector<std::string>{
            "", "Decodificado uart (uart:rx=1)", "", "   Tiempo µs  Fila              Texto",
            "      1104.2  rx-data           H", "      2354.2  rx-data           a,\"b\"", "",
            "Decodificado eeprom24xx (i2c:scl=2:sda=3,eeprom24xx)", "",
            "   Tiempo µs  Fila              Texto", "       387.4  fields            Data",
            "El decodificador i2c falló en 1000 µs: boom", "", "Decodificado ir_nec:ir=3: nada"}));
    // A text is quoted just when it has to be, with its inner quotes doubled. The first text of an
    // annotation is written, "Data" and not "D", and the row's name rather than the class.
    EXPECT_EQ(decodedCsv(decoded), "decodificador,fila,inicio_us,fin_us,texto\n"
                                   "uart,rx-data,1104.2,1937.6,H\n"
                                   "uart,rx-data,2354.2,3187.6,\"a,\"\"b\"\"\"\n"
                                   "eeprom24xx,fields,387.4,467.4,Data\n");
    // Places are the start tick and the channel, in the order of the annotations and not by time,
    // so 1937 comes last.
    EXPECT_EQ(decodedPlaces(decoded),
              (std::vector<navigation::DiagramPlace>{{5521, 0}, {11771, 0}, {1937, 1}}));
}

} // namespace

namespace {

// At 6 columns a character a text needs 2 columns more than its characters: 17 characters take 102
// and fit from 104, 6 characters fit from 38 and 2 from 14. Below that the box stays empty. The
// last check has two characters of two bytes each; counted as bytes they would need 26 columns.
TEST(AnnotationBoxes, TheLongestTextThatFits) {
    const std::vector<std::string> texts = {"Address write: 50", "AW: 50", "50"};
    const struct {
        std::int64_t columns;
        std::string text;
    } cases[] = {{200, "Address write: 50"},
                 {104, "Address write: 50"},
                 {103, "AW: 50"},
                 {38, "AW: 50"},
                 {37, "50"},
                 {14, "50"},
                 {13, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(fittingText(texts, c.columns, 6), c.text) << c.columns;
    }
    // Characters, not bytes.
    EXPECT_EQ(fittingText({"ñµ"}, 14, 6), "ñµ");
}

// Box columns include both ends: at 5 ticks a column, ticks 1000 to 1800 give 200 to 359. Boxes
// come out lane by lane although the annotations were added interleaved. At 500 ticks a column the
// bits fall in columns 2, 4 and 6 and join despite the gaps; the joined box has no room for a
// text, yet its count still says 3.
TEST(AnnotationBoxes, LanesPerRowAndCoarseScalesMerge) {
    Decoded decoded;
    // Three bytes 1000 ticks apart on channel 1's data row, a bit row below, and a frame on
    // channel 3.
    for (int k = 0; k < 3; ++k) {
        const std::int64_t at = 1000 + 1000 * k;
        decoded.annotations.push_back(
            {"uart", 0, 0, "rx-data", "rx-data", at, at + 800, {"Byte " + std::to_string(k), "B"}});
        decoded.annotations.push_back({"uart", 0, 0, "bits", "bit", at, at + 100, {"1"}});
    }
    decoded.annotations.push_back({"ir_nec", 1, 2, "fields", "cmd", 500, 9000, {"Command: 0x16"}});
    // 1 µs a column: each byte spans 160 columns.
    EXPECT_EQ(annotationBoxes(decoded, 2, 0, 10000, 6),
              (std::vector<AnnotationBox>{{200, 359, 0, 0, "Byte 0", 1},
                                          {400, 559, 0, 0, "Byte 1", 1},
                                          {600, 759, 0, 0, "Byte 2", 1},
                                          {200, 219, 0, 1, "1", 1},
                                          {400, 419, 0, 1, "1", 1},
                                          {600, 619, 0, 1, "1", 1},
                                          {100, 1799, 2, 0, "Command: 0x16", 1}}));
    // Boxes that only touch, as a UART's bits do, stay apart; overlapping ones join.
    Decoded bits;
    bits.annotations = {{"uart", 0, 0, "bits", "bit", 0, 100, {"1"}},
                        {"uart", 0, 0, "bits", "bit", 100, 200, {"0"}},
                        {"uart", 0, 0, "bits", "bit", 150, 300, {"x"}}};
    // Ticks 100 to 200 and 150 to 300 overlap and become one box over columns 20 to 59, labelled
    // with its count, while the first bit ends at column 19 and keeps its own text.
    EXPECT_EQ(annotationBoxes(bits, 2, 0, 1000, 6),
              (std::vector<AnnotationBox>{{0, 19, 0, 0, "1", 1}, {20, 59, 0, 0, "(2)", 2}}));
    // Only what reaches into the columns in view.
    EXPECT_EQ(annotationBoxes(decoded, 2, 380, 420, 6).size(), 3U);
    // 100 µs a column: the bytes are 2 columns wide and join, saying how many; the bits too.
    EXPECT_EQ(annotationBoxes(decoded, 200, 0, 10000, 6),
              (std::vector<AnnotationBox>{
                  {2, 7, 0, 0, "", 3}, {2, 6, 0, 1, "", 3}, {1, 17, 2, 0, "", 1}}));
}

// At tick 320 the matches on channel 1 last 50, 400 and 900 ticks, and come in that order, unlike
// the order they were added. The "Command" annotation covers the same tick but is on channel 3, so
// it is left out.
TEST(AnnotationBoxes, WhatIsUnderThePointerNarrowestFirst) {
    Decoded decoded;
    decoded.annotations = {{"i2c", 0, 0, "addr-data", "data-write", 100, 500, {"Data write: 10"}},
                           {"i2c", 0, 0, "bits", "bit", 300, 350, {"1"}},
                           {"eeprom24xx", 0, 0, "ops", "byte-write", 0, 900, {"Byte write"}},
                           {"ir_nec", 1, 2, "fields", "cmd", 0, 900, {"Command"}}};
    std::vector<std::string> found;
    for (const Annotation* a : annotationsAt(decoded, 0, 320)) {
        found.push_back(a->text());
    }
    EXPECT_EQ(found, (std::vector<std::string>{"1", "Data write: 10", "Byte write"}));
    EXPECT_TRUE(annotationsAt(decoded, 1, 320).empty());
    EXPECT_EQ(annotationsAt(decoded, 0, 901).size(), 0U);
}

} // namespace

namespace {

// Channels and options are matched to the decoder's own by position. Channel indices count from 0
// and are written from 1; -1 and 5 name no channel and are left out. An option that is empty or
// equal to its default is left out too, so 115200 vanishes and 9600 stays. Without a decoder the
// text is empty.
TEST(StackChoice, TheDialogsChoiceAsTheCommandLinesStack) {
    const DecoderInfo uart = uartInfo();
    const struct {
        StackChoice choice;
        std::string stack;
    } cases[] = {
        {{&uart, {0, -1}, {"", ""}, ""}, "uart:rx=1"},
        {{&uart, {2, 1}, {"9600", "none"}, ""}, "uart:rx=3:tx=2:baudrate=9600"},
        {{&uart, {}, {}, ""}, "uart"},
        {{&uart, {0, 5}, {"115200", "odd"}, "midi"}, "uart:rx=1:parity=odd,midi"},
        {{nullptr, {0}, {}, ""}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stackOfChoice(c.choice), c.stack);
    }
    const DecoderInfo midi{"midi", "MIDI", "MIDI", "Music.", {"uart"}, {}, {}, {}, {}};
    const DecoderInfo i2c{"i2c", "I2C", "I2C", "Two wires.", {"logic"}, {"i2c"}, {}, {}, {}};
    const std::vector<DecoderInfo> all = {uart, midi, i2c};
    // Midi is found because it takes in "uart", which uart gives out. The results are compared as
    // pointers, so they must point into the list passed, not at copies.
    EXPECT_EQ(decodersOver(all, uart), (std::vector<const DecoderInfo*>{&all[1]}));
    EXPECT_TRUE(decodersOver(all, i2c).empty());
}

// Stacks are joined with a space, so the way back relies on a stack's text holding none. Runs of
// spaces and tabs count as one separator, and blanks at either end yield no empty stacks.
TEST(StackChoice, StacksKeptInTheSettings) {
    const std::vector<std::string> stacks = {"uart:rx=1", "i2c:scl=2:sda=3,eeprom24xx"};
    EXPECT_EQ(joinStacks(stacks), "uart:rx=1 i2c:scl=2:sda=3,eeprom24xx");
    EXPECT_EQ(splitStacks(joinStacks(stacks)), stacks);
    EXPECT_EQ(splitStacks("  uart:rx=1 \t ir_nec:ir=3 "),
              (std::vector<std::string>{"uart:rx=1", "ir_nec:ir=3"}));
    EXPECT_TRUE(splitStacks("   ").empty());
    EXPECT_TRUE(splitStacks("").empty());
}

} // namespace
