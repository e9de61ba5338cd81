/*
 * Tests the marks of a capture: how they are written to and read from capture files, and the
 * functions that name, time, parse, sort and move them. The file tests append mark lines after the
 * last row of channel 3 and expect errors to be counted from there. A file with marks is written
 * as version 2 and one without as version 1. The later tests need no file: each calls one function
 * with a few values, mostly from a table, and compares the results.
 */
#include "capture/capture_file.h"
#include "capture/capture_marks.h"
#include "capture/mark_line.h"

#include "capture_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

using capture::CaptureMark;
using capture::CaptureMarks;

// The line of channel 3's last row; marks follow it.
constexpr int kLastRowLine = 1 + 3 * (1 + capture::kEdgeCapacity);

// Marks that strain the format: quotes, backslashes, tabs, line breaks, characters of two to four
// bytes in UTF-8, a note of exactly the permitted length and times at both bounds. They are
// deliberately out of time order, so a round trip that sorted them would be noticed.
CaptureMarks awkwardMarks() {
    return {{0, "M1", ""},
            {5003, "ISR tardía", "tras el SOF de USB\nsegunda línea"},
            {-7, "con \"comillas\" y \\barra\\", "tab\there"},
            {capture::kMaxMarkTicks, "ñandú", std::string(capture::kMaxMarkNoteBytes, 'x')},
            {-capture::kMaxMarkTicks, "fin", "€ y 𝄞"}};
}

TEST(CaptureFileMarks, RoundTripKeepsEveryNameNoteAndTimeInOrder) {
    const capture::Channels channels = capture_test::demoLike();
    const std::string text = capture::captureFileText(channels, awkwardMarks());
    // The presence of marks raises the version in the header to 2.
    EXPECT_EQ(text.substr(0, text.find('\n')), "quonstrel-capture 2");
    const capture::CaptureFileContents read = capture::parseCaptureFile(text);
    ASSERT_TRUE(read.channels) << read.error.line << ": " << read.error.reason;
    EXPECT_EQ(read.marks, awkwardMarks());
    EXPECT_EQ(read.channels->at(0).edges, channels[0].edges);
    // The second writing must match the first, so quoting and reading back lose nothing and choose
    // the same escapes.
    EXPECT_EQ(capture::captureFileText(*read.channels, read.marks), text);
}

TEST(CaptureFileMarks, WithoutMarksTheTextIsTheVersionOneText) {
    const capture::Channels channels = capture_test::demoLike();
    const std::string text = capture::captureFileText(channels, {});
    // An empty list of marks and no list at all must give the same text, with version 1 in its
    // header.
    EXPECT_EQ(text, capture::captureFileText(channels));
    EXPECT_EQ(text.substr(0, text.find('\n')), "quonstrel-capture 1");
    EXPECT_TRUE(capture::parseCaptureFile(text).marks.empty());
}

TEST(CaptureFileMarks, MarkLinesAreOneLineEachWithTheirTextsQuoted) {
    const struct {
        CaptureMark mark;
        const char* line;
    } cases[] = {
        {{12, "M1", ""}, R"(mark 12 "M1" "")"},
        {{-3, "a \"b\"", "c\\d"}, R"(mark -3 "a \"b\"" "c\\d")"},
        {{0, "x", "uno\ndos\tfin"}, R"(mark 0 "x" "uno\ndos\tfin")"},
        {{5, "ñ", "é"}, "mark 5 \"ñ\" \"é\""},
    };
    for (const auto& c : cases) {
        // Each case is checked both ways: the mark must give exactly this line, and the line must
        // give back an equal mark.
        EXPECT_EQ(capture::markLine(c.mark), c.line);
        const auto back = capture::parseMarkLine(c.line);
        ASSERT_TRUE(std::holds_alternative<CaptureMark>(back)) << c.line;
        EXPECT_EQ(std::get<CaptureMark>(back), c.mark) << c.line;
    }
    // Other control characters still make one line, and are refused as a mark's note.
    const std::string line = capture::markLine({0, "x", "a\r\x01\x7f"});
    // In the raw string the backslashes are literal characters: the carriage return becomes \r,
    // and the other two control bytes become \x with two upper-case hex digits.
    EXPECT_EQ(line, R"(mark 0 "x" "a\r\x01\x7F")");
    const auto refused = capture::parseMarkLine(line);
    ASSERT_TRUE(std::holds_alternative<std::string>(refused));
    EXPECT_NE(std::get<std::string>(refused).find("carácter de control"), std::string::npos);
}

TEST(CaptureFileMarks, DamagedMarkLinesNameTheirLineAndGiveNothing) {
    const capture::Channels channels = capture_test::demoLike();
    const std::string good = capture::captureFileText(channels, {{5, "M1", "uno"}});
    // Everything up to the first mark: the version 2 header and all the channels, ending just
    // after the last row's newline. One mark has to be written for this, or the header would say
    // version 1 and there would be no "mark " to find.
    const std::string head = good.substr(0, good.find("mark "));
    const auto withMarks = [&](const std::string& lines) { return head + lines + "end\n"; };
    // The same channels under a version 1 header, where a mark line is not allowed and the end is
    // expected instead.
    const std::string v1Head = "quonstrel-capture 1" + head.substr(head.find('\n'));
    // The first added line is at kLastRowLine + 1. In the case of a mark after the end, good
    // already holds one mark at + 1 and its end at + 2, so the extra line is at + 3. The name of
    // 65 bytes is just one over the limit, and the cut sequence is the first byte of a two-byte
    // character with the closing quote right behind it.
    const struct {
        const char* name;
        std::string text;
        int line;
        const char* reason; // a part of it
    } cases[] = {
        {"a time that is not a number", withMarks("mark 5x \"M1\" \"\"\n"), kLastRowLine + 1,
         "no es un número entero"},
        {"a time with a plus", withMarks("mark +5 \"M1\" \"\"\n"), kLastRowLine + 1,
         "no es un número entero"},
        {"a time out of bounds", withMarks("mark 281474976710657 \"M1\" \"\"\n"), kLastRowLine + 1,
         "fuera de la captura"},
        {"the second mark damaged", withMarks("mark 1 \"M1\" \"\"\nmark 2 M2 \"\"\n"),
         kLastRowLine + 2, "falta el nombre entre comillas"},
        {"no note", withMarks("mark 1 \"M1\"\n"), kLastRowLine + 1, "falta la nota"},
        {"an open quote", withMarks("mark 1 \"M1\" \"sin cerrar\n"), kLastRowLine + 1,
         "no se cierran"},
        {"an unknown escape", withMarks("mark 1 \"M\\q\" \"\"\n"), kLastRowLine + 1,
         "secuencia de escape desconocida"},
        {"a short hex escape", withMarks("mark 1 \"M\" \"\\x4\"\n"), kLastRowLine + 1,
         "\\x sin dos cifras"},
        {"text after the note", withMarks("mark 1 \"M1\" \"\" extra\n"), kLastRowLine + 1,
         "hay texto tras la nota"},
        {"an empty name", withMarks("mark 1 \"\" \"\"\n"), kLastRowLine + 1, "no tiene nombre"},
        {"a line break in the name", withMarks("mark 1 \"a\\nb\" \"\"\n"), kLastRowLine + 1,
         "salto de línea"},
        {"a name too long", withMarks("mark 1 \"" + std::string(65, 'n') + "\" \"\"\n"),
         kLastRowLine + 1, "pasa de 64 bytes"},
        {"bytes that are not UTF-8", withMarks("mark 1 \"\xff\" \"\"\n"), kLastRowLine + 1,
         "no está en UTF-8"},
        {"a cut UTF-8 sequence", withMarks("mark 1 \"a\xc3\" \"\"\n"), kLastRowLine + 1,
         "no está en UTF-8"},
        {"something else among the marks", withMarks("mark 1 \"M1\" \"\"\nmarca\n"),
         kLastRowLine + 2, "se esperaba una marca o «end»"},
        {"a mark after the end", good + "mark 1 \"M\" \"\"\n", kLastRowLine + 3,
         "hay texto tras «end»"},
        {"a mark in a file of version 1", v1Head + "mark 1 \"M1\" \"\"\nend\n", kLastRowLine + 1,
         "se esperaba «end»"},
    };
    for (const auto& c : cases) {
        const capture::CaptureFileContents read = capture::parseCaptureFile(c.text);
        EXPECT_FALSE(read.channels) << c.name;
        // Marks read before the damaged line are dropped too: when the second mark is bad, the
        // good first one must not be handed out.
        EXPECT_TRUE(read.marks.empty()) << c.name;
        EXPECT_EQ(read.error.line, c.line) << c.name << ": " << read.error.reason;
        EXPECT_NE(read.error.reason.find(c.reason), std::string::npos)
            << c.name << ": " << read.error.reason;
    }
}

TEST(CaptureFileMarks, MoreMarksThanTheBoundAreRefused) {
    // Exactly the permitted number is accepted, even though all of them share one time and one
    // name, so marks need not be unique.
    CaptureMarks many(capture::kMaxMarks, CaptureMark{1, "M", ""});
    const capture::Channels channels = capture_test::demoLike();
    EXPECT_TRUE(capture::parseCaptureFile(capture::captureFileText(channels, many)).channels);
    // One mark over the bound. It is still written; the refusal comes on reading, at the line of
    // the first mark too many.
    many.push_back({2, "M", ""});
    const capture::CaptureFileContents read =
        capture::parseCaptureFile(capture::captureFileText(channels, many));
    EXPECT_FALSE(read.channels);
    EXPECT_EQ(read.error.line, kLastRowLine + static_cast<int>(capture::kMaxMarks) + 1);
}

// The largest number counts, not the last or the first free one: M7 and M2 give M8. Names such as
// M01, a bare M, Mx3 and the lower-case m4 are not default names and are passed over, which leaves
// M1 as the next.
TEST(CaptureMarks, NextNameIsOnePastTheLargestDefaultName) {
    const struct {
        std::vector<const char*> names;
        const char* next;
    } cases[] = {
        {{}, "M1"},
        {{"M1", "M2"}, "M3"},
        {{"M7", "M2"}, "M8"},
        {{"ISR", "M01", "M", "Mx3", "m4"}, "M1"},
        {{"M99999999999"}, "M1"}, // too long to be one of ours
    };
    for (const auto& c : cases) {
        CaptureMarks marks;
        for (const char* name : c.names) {
            marks.push_back({0, name, ""});
        }
        EXPECT_EQ(capture::nextMarkName(marks), c.next) << c.names.size();
    }
}

// A tick is a fifth of a microsecond, so one decimal is enough: 6173 / 5 = 1234.6. Whole values
// have no decimal point, and the sign survives when the whole part is zero, as in -0.2.
TEST(CaptureMarks, TimesInMicrosecondsAreExact) {
    const struct {
        std::int64_t ticks;
        const char* us;
    } cases[] = {{0, "0"}, {1, "0.2"}, {5, "1"}, {6173, "1234.6"}, {-1, "-0.2"}, {-10, "-2"}};
    for (const auto& c : cases) {
        EXPECT_EQ(capture::markTimeUs(c.ticks), c.us) << c.ticks;
    }
}

TEST(CaptureMarks, ArgumentsGiveTheMarkOrWhyNot) {
    // The name ends at the last @, so "a@b@10" is the name a@b at 10 us, or 50 ticks. A time may
    // have one decimal and must fall on a tick: 0.4 us is 2 ticks, but 1.3 us would be 6.5. The
    // second decimal in 1.25 already makes it no time at all. 281474976710656 does read as a time,
    // but as one beyond the bounds.
    const struct {
        const char* argument;
        std::int64_t ticks; // when read
        const char* name;   // when read
        const char* error;  // a part of it, when refused
    } cases[] = {
        {"M1@1234.6", 6173, "M1", nullptr},
        {"fallo@0", 0, "fallo", nullptr},
        {"a@b@10", 50, "a@b", nullptr},
        {"antes@-0.4", -2, "antes", nullptr},
        {"ISR tardía@5", 25, "ISR tardía", nullptr},
        {"M1", 0, nullptr, "no hay «@»"},
        {"M1@", 0, nullptr, "no es un tiempo"},
        {"M1@1.3", 0, nullptr, "no cae en un tick"},
        {"M1@1.25", 0, nullptr, "no es un tiempo"},
        {"M1@1e3", 0, nullptr, "no es un tiempo"},
        {"M1@+5", 0, nullptr, "no es un tiempo"},
        {"M1@.2", 0, nullptr, "no es un tiempo"},
        {"@5", 0, nullptr, "no tiene nombre"},
        {"M1@99999999999999999999", 0, nullptr, "no es un tiempo"},
        {"M1@281474976710656", 0, nullptr, "fuera de la captura"},
    };
    for (const auto& c : cases) {
        const capture::MarkArgument read = capture::markFromArgument(c.argument);
        // A null error means that the argument must be accepted; otherwise ticks and name are
        // unused and only the refusal is checked.
        if (c.error == nullptr) {
            ASSERT_TRUE(read.mark) << c.argument << ": " << read.error;
            EXPECT_EQ(read.mark->ticks, c.ticks) << c.argument;
            EXPECT_EQ(read.mark->name, c.name) << c.argument;
        } else {
            EXPECT_FALSE(read.mark) << c.argument;
            EXPECT_NE(read.error.find(c.error), std::string::npos)
                << c.argument << ": " << read.error;
        }
    }
}

// The marks c and d share tick 9 and must come out in the order they went in, so the sort has to
// be stable.
TEST(CaptureMarks, TimeOrderKeepsMarksAtOneTimeInTheirOrder) {
    const CaptureMarks sorted =
        capture::marksInTimeOrder({{9, "c", ""}, {1, "a", ""}, {9, "d", ""}, {-2, "z", ""}});
    std::vector<std::string> names;
    for (const CaptureMark& mark : sorted) {
        names.push_back(mark.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"z", "a", "c", "d"}));
}

// A shift that would carry a mark past a bound leaves it at the bound, and no mark is dropped.
// Within the bounds it is plain addition: 70536 - 65536 = 5000, and one below the maximum ends
// 65537 below it.
TEST(CaptureMarks, MovedMarksStayWithinTheirBounds) {
    const CaptureMarks moved = capture::marksMovedBy({{70536, "a", ""},
                                                      {capture::kMaxMarkTicks - 1, "b", ""},
                                                      {-capture::kMaxMarkTicks, "c", ""}},
                                                     -65536);
    ASSERT_EQ(moved.size(), 3U);
    EXPECT_EQ(moved[0].ticks, 5000);
    EXPECT_EQ(moved[1].ticks, capture::kMaxMarkTicks - 65537);
    EXPECT_EQ(moved[2].ticks, -capture::kMaxMarkTicks);
    // The upper bound holds as well: a mark already at the maximum does not move when shifted by
    // 10.
    EXPECT_EQ(capture::marksMovedBy({{capture::kMaxMarkTicks, "d", ""}}, 10)[0].ticks,
              capture::kMaxMarkTicks);
}

} // namespace
