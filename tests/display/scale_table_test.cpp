/*
 * Pins the table of time scales, the microseconds per pixel that a selection yields, and the text
 * logged for a redraw. The expected values are written out by hand, so a change to a scale or to
 * the log wording has to be made here too.
 */
#include "display/redraw_log.h"
#include "display/scale_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace display {
namespace {

TEST(ScaleTable, HoldsTheSeventeenScalesInOrder) {
    // Texts are compared exactly, including the lower-case "200 ms" among the "mS" rows.
    const std::vector<std::pair<std::string, double>> expected{
        {"50 uS", 0.5}, {"100 uS", 1},    {"200 uS", 2},    {"500 uS", 5},    {"1 mS", 10},
        {"2 mS", 20},   {"5 mS", 50},     {"10 mS", 100},   {"20 mS", 200},   {"35 mS", 350},
        {"50 mS", 500}, {"100 mS", 1000}, {"200 ms", 2000}, {"500 mS", 5000}, {"1 S", 10000},
        {"2 S", 20000}, {"5 S", 50000}};
    // Stops the test on a mismatch, because the loop indexes expected up to kScaleCount.
    ASSERT_EQ(static_cast<int>(expected.size()), kScaleCount);
    for (int i = 0; i < kScaleCount; ++i) {
        const auto row = scaleAt(i);
        ASSERT_TRUE(row) << i;
        EXPECT_EQ(row->text, expected[static_cast<std::size_t>(i)].first) << i;
        EXPECT_EQ(row->usPerPixel, expected[static_cast<std::size_t>(i)].second) << i;
    }
    // Counting from 0, index 9 is the "35 mS" row, 350 us per pixel.
    EXPECT_EQ(kDefaultScaleIndex, 9);
}

TEST(ScaleTable, NoSelectionKeepsTheLastScale) {
    // Valid indexes run from 0 to 16, so -1 and 17 lie just outside.
    EXPECT_FALSE(scaleAt(-1));
    EXPECT_FALSE(scaleAt(17));
    EXPECT_EQ(usPerPixelAfterSelection(-1, 350), 350);
    // The previous value comes back unchanged, even when it is 0.
    EXPECT_EQ(usPerPixelAfterSelection(17, 0), 0);
    EXPECT_EQ(usPerPixelAfterSelection(12, 350), 2000);
    EXPECT_EQ(usPerPixelAfterSelection(0, 350), 0.5);
}

TEST(RedrawLog, JoinsDateScaleAndUsPerPixel) {
    EXPECT_EQ(redrawLogText("03/05/2024 10:11:12", "35 mS", 350),
              "03/05/2024 10:11:12 > Redibujar a escala t/Div.=35 mS  uS x Pixel =350");
    EXPECT_EQ(redrawLogText("d", "50 uS", 0.5),
              "d > Redibujar a escala t/Div.=50 uS  uS x Pixel =0.5");
    EXPECT_EQ(redrawLogText("d", "200 ms", 2000),
              "d > Redibujar a escala t/Div.=200 ms  uS x Pixel =2000");
}

} // namespace
} // namespace display
