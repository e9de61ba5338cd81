/*
 * Checks the texts that describe capture marks: the distance between two of them, the report with
 * one line per mark, and the tip for a single mark. Mark times are whole ticks of 0.2 µs, and the
 * same distance wording, with its frequency, recurs in all of these texts.
 */
#include "reports/marks_report.h"

#include <gtest/gtest.h>

namespace {

using capture::CaptureMark;

TEST(MarksReport, DistancesAreExactInTicksWithTheirFrequency) {
    const struct {
        std::int64_t from;
        std::int64_t to;
        // A distance of 0 has no frequency, so that part is left out. Going back 7 ticks gives
        // -1.4 µs, but the frequency drops the sign: 1 / 1.4 µs is 714.3 kHz, to four significant
        // digits.
        const char* text;
    } cases[] = {
        {0, 25000, "Δt desde A: 5000 µs, 1/Δt 200 Hz"},
        {5000, 5001, "Δt desde A: 0.2 µs, 1/Δt 5 MHz"},
        {6173, 6173, "Δt desde A: 0 µs"},
        {10, 3, "Δt desde A: -1.4 µs, 1/Δt 714.3 kHz"},
        {0, 3, "Δt desde A: 0.6 µs, 1/Δt 1.667 MHz"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reports::markDistanceText({c.from, "A", ""}, {c.to, "B", ""}), c.text);
    }
}

TEST(MarksReport, TheSpanBetweenAnyTwoMarksNamesBoth) {
    EXPECT_EQ(reports::markSpanText({0, "M1", ""}, {25000, "M3", ""}),
              "De M1 a M3: Δt 5000 µs, 1/Δt 200 Hz");
    EXPECT_EQ(reports::markSpanText({7, "a", ""}, {7, "b", ""}), "De a a b: Δt 0 µs");
}

TEST(MarksReport, OneLinePerMarkInTimeOrderWithTheNoteOnIt) {
    EXPECT_EQ(reports::marksReport({}), std::vector<std::string>{"Marcas: ninguna"});
    // The marks are passed out of time order, and each distance is from the mark before in time. A
    // note must stay on its line, so a line break becomes " / " and a tab a space.
    const std::vector<std::string> lines = reports::marksReport(
        {{25000, "ISR tardía", "tras el SOF\nde USB"}, {0, "M1", ""}, {25001, "M3", "\tx"}});
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Marcas: 3",
                         "M1                       0 µs",
                         "ISR tardía            5000 µs  Δt desde M1: 5000 µs, 1/Δt 200 Hz  "
                         "tras el SOF / de USB",
                         "M3                  5000.2 µs  Δt desde ISR tardía: 0.2 µs, 1/Δt 5 MHz  "
                         " x",
                     }));
}

TEST(MarksReport, TheTipNamesTheMarkItsNoteAndTheDistanceFromTheOneBefore) {
    const capture::CaptureMarks marks{{0, "M1", ""}, {6173, "M2", "uno\ndos"}};
    EXPECT_EQ(reports::markTipLines(marks, 0), std::vector<std::string>{"M1: 0 µs"});
    EXPECT_EQ(reports::markTipLines(marks, 1),
              (std::vector<std::string>{"M2: 1234.6 µs", "uno", "dos",
                                        "Δt desde M1: 1234.6 µs, 1/Δt 810 Hz"}));
}

} // namespace
