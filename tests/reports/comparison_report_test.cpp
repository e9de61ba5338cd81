/*
 * Checks the Spanish text made from capture comparisons: the full report, its CSV form, the
 * headings and notes around it, the log line and the text for a single edge. Most expectations
 * start from changedDemo(), which puts known changes into one of two equal demo captures and
 * compares them. Its expected report is split into kSummary and kDifferences, which joined() puts
 * together again, so a change to the demo or to the wording has to be carried into both constants
 * and into the CSV and log texts. Edge positions count from 0 in the data and from 1 in the text.
 */
#include "reports/comparison_report.h"

#include "tests/capture/capture_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using capture::Channels;
using capture_test::demoLike;
using capture_test::row;
using compare::AlignmentMode;
using Lines = std::vector<std::string>;

// The demo with channel 1's rise at 101000 us late by 50.2 us, a 50 us glitch on channel 2 at
// 15000 us, channel 3 recorded from both edges and off in the reference.
compare::Comparison changedDemo() {
    Channels reference = demoLike();
    reference[2].active = false;
    Channels current = demoLike();
    // Row 10 holds edges 21 and 22, so its rise is edge 21. A tick is 0.2 µs: 251 ticks move it by
    // 50.2 µs, from 101000 to 101050.2.
    current[0].edges[10].risingTicks += 251;
    // The channel's 100 edges fill rows 0 to 49, so the glitch goes into the next row, out of time
    // order. The report still numbers its edges 3 and 4, by their time.
    current[1].edges[50] = row(15000, 15050);
    current[2].rising = true;
    // The tolerance is given in tenths of a microsecond: 200 is the "20 µs" of the report's first
    // line.
    return compare::compareCaptures(reference, current, {{AlignmentMode::FirstEdge}, 200});
}

// Every time as each capture recorded it: the two first edges are both at 1000 us, so the
// offset is 0 while the aligned times would be 1000 us earlier.
const Lines kSummary{
    "Alineación por el primer flanco de cada captura; tolerancia 20 µs",
    "Desplazamiento: actual = referencia + 0 µs",
    "Canal1: 200 flancos en la referencia, 200 en la actual, 200 comparados, 1 diferencia",
    // 50.2 us over 200 pairs is 0.251 us.
    "  mayor |Δ| 50.2 µs, en el flanco 21 de la referencia (a 101000 µs); Δ medio 0.3 µs",
    "Canal2: 100 flancos en la referencia, 102 en la actual, 100 comparados, 2 diferencias",
    "  mayor |Δ| 0 µs, en el flanco 1 de la referencia (a 2000 µs); Δ medio 0 µs",
    "Canal3: activo solo en la actual, 64 flancos",
    "Resultado: 4 diferencias; la primera, Canal2 a 15000 µs: flanco de subida de más",
    " ",
    "Canal  Flanco ref. Flanco act.  Referencia µs      Actual µs         Δ µs  Diferencia",
    "====== =========== =========== ============== ============== ============  ==========",
};

// Rows go by channel, while the verdict in kSummary names the earliest difference in time: Canal2
// at 15000 µs comes before Canal1 at 101000 µs. An extra edge leaves the reference and Δ columns
// blank, and a channel active on one side only leaves every number blank. Adjacent literals join,
// so these are four rows.
const Lines kDifferences{
    "Canal1          21          21         101000       101050.2         50.2  flanco de subida "
    "desplazado",
    "Canal2                       3                         15000               flanco de subida "
    "de más",
    "Canal2                       4                         15050               flanco de bajada "
    "de más",
    "Canal3                                                                     canal activo solo "
    "en la actual",
};

// Takes the first list by value, so the shared constants stay as they are and calls can be nested.
Lines joined(Lines first, const Lines& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST(ComparisonReport, SummariesVerdictThenEveryDifference) {
    EXPECT_EQ(reports::comparisonReport(changedDemo()), joined(kSummary, kDifferences));
}

// The limit cuts only the table rows: the verdict still counts 4 differences, and the table
// heading stays even at limit 0. A limit equal to the number of differences adds no closing line,
// and a single row left out takes the singular "diferencia".
TEST(ComparisonReport, CutAfterTheLimitWithHowManyMore) {
    const struct {
        std::size_t limit;
        Lines expected;
    } cases[] = {
        {4, joined(kSummary, kDifferences)},
        {3, joined(kSummary,
                   {kDifferences[0], kDifferences[1], kDifferences[2], "... y 1 diferencia más"})},
        {1, joined(kSummary, {kDifferences[0], "... y 3 diferencias más"})},
        {0, joined(kSummary, {"... y 4 diferencias más"})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reports::comparisonReport(changedDemo(), c.limit), c.expected) << c.limit;
    }
}

TEST(ComparisonReport, TheSameCapturesAndAnAlignmentEdgeThatIsNotThere) {
    Channels current = demoLike();
    current[1].active = false;
    // Channels 2 and 3 are switched off before the copy, so they are inactive in both captures.
    // Channel 1 is switched off afterwards in the reference alone, which leaves the alignment
    // without its edge on that side.
    current[2].active = false;
    Channels reference = current;
    reference[0].active = false;
    // A channel whose every edge is where the reference has it.
    const auto alike = [](int channel, int edges, const char* firstUs) {
        const std::string count = std::to_string(edges);
        return Lines{"Canal" + std::to_string(channel) + ": " + count +
                         " flancos en la referencia, " + count + " en la actual, " + count +
                         " comparados, ninguna diferencia",
                     std::string("  mayor |Δ| 0 µs, en el flanco 1 de la referencia (a ") +
                         firstUs + " µs); Δ medio 0 µs"};
    };
    // With no differences the report ends at the verdict, without the blank line and the table
    // heading. Tolerance 15 reads as 1.5 µs.
    EXPECT_EQ(reports::comparisonReport(
                  compare::compareCaptures(demoLike(), demoLike(), {{AlignmentMode::None}, 15})),
              joined(joined(joined(joined({"Alineación sin alinear; tolerancia 1.5 µs",
                                           "Desplazamiento: actual = referencia + 0 µs"},
                                          alike(1, 200, "1000")),
                                   alike(2, 100, "2000")),
                            alike(3, 64, "100000")),
                     {"Resultado: ninguna diferencia"}));
    // The channel in the alignment counts from 0, so 0 is Canal1. Only the current capture is
    // shifted, by its first edge at 1000 µs, hence the offset of 1000. The one difference has no
    // time, so the verdict gives none. Its row is padded to column 75, where the last heading
    // begins: 6 + 69 spaces.
    EXPECT_EQ(reports::comparisonReport(compare::compareCaptures(
                  reference, current, {{AlignmentMode::ChannelEdge, 0}, 0})),
              (Lines{
                  "Alineación por el primer flanco de Canal1; tolerancia 0 µs",
                  // The reference keeps its times; the current capture's first edge is its 0.
                  "Desplazamiento: actual = referencia + 1000 µs",
                  std::string("No hay flancos de Canal1 en la referencia: ") +
                      "sus tiempos quedan como se registraron",
                  "Canal1: activo solo en la actual, 200 flancos",
                  "Canal2: inactivo en las dos",
                  "Canal3: inactivo en las dos",
                  "Resultado: 1 diferencia; la primera, Canal1: canal activo solo en la actual",
                  " ",
                  kSummary[9],
                  kSummary[10],
                  "Canal1" + std::string(69, ' ') + "canal activo solo en la actual",
              }));
}

// A value that does not exist becomes an empty field, so each line keeps its seven columns.
TEST(ComparisonCsv, OneLinePerDifferenceWithExactMicroseconds) {
    EXPECT_EQ(reports::comparisonCsv(changedDemo()),
              "Canal,FlancoRef,FlancoActual,RefUs,ActualUs,DeltaUs,Diferencia\n"
              "1,21,21,101000,101050.2,50.2,flanco de subida desplazado\n"
              "2,,3,,15000,,flanco de subida de más\n"
              "2,,4,,15050,,flanco de bajada de más\n"
              "3,,,,,,canal activo solo en la actual\n");
    // Equal captures still give the heading line.
    EXPECT_EQ(reports::comparisonCsv(compare::compareCaptures(demoLike(), demoLike())),
              "Canal,FlancoRef,FlancoActual,RefUs,ActualUs,DeltaUs,Diferencia\n");
}

TEST(DumpReferenceNotes, TheSignalsAndHowFarTheTimesWereRounded) {
    // A rounding of 0 adds no second line, and a channel without a signal reads "ninguna".
    EXPECT_EQ(reports::dumpReferenceNotes({"tb.sig", "tb.leds[2]", std::nullopt}, 0),
              (Lines{"Señales de la referencia: Canal1 = tb.sig, Canal2 = tb.leds[2], Canal3 = "
                     "ninguna"}));
    // The rounding is given in femtoseconds, 10^9 to the microsecond: 80,000,000 fs is 0.08 µs.
    EXPECT_EQ(reports::dumpReferenceNotes({std::nullopt, std::nullopt, "x"}, 80'000'000).back(),
              "Tiempos de la referencia redondeados a 0.2 µs: como mucho 0.08 µs");
    // Small values are written out in full without an exponent, and trailing zeros are dropped
    // along with a bare decimal point: 2,000,000,000 fs is "2".
    const struct {
        std::int64_t fs;
        const char* text;
    } cases[] = {{1, "0.000000001"},
                 {100'000'000, "0.1"},
                 {1'500'000'000, "1.5"},
                 {2'000'000'000, "2"},
                 {12'000, "0.000012"}};
    for (const auto& c : cases) {
        EXPECT_EQ(reports::femtosecondsUsText(c.fs), c.text) << c.fs;
    }
}

TEST(ComparisonHeading, NamesTheReferenceAndWhereTheCurrentCaptureCameFrom) {
    EXPECT_EQ(reports::comparisonHeading("/golden.qcap", ""),
              (Lines{"Referencia: /golden.qcap", "Actual: descarga de la sonda"}));
    // The third argument adds ", editada" after the source.
    EXPECT_EQ(reports::comparisonHeading("g.qcap", "", true),
              (Lines{"Referencia: g.qcap", "Actual: descarga de la sonda, editada"}));
    EXPECT_EQ(reports::comparisonHeading("g.qcap", "board 7.qcap"),
              (Lines{"Referencia: g.qcap", "Actual: board 7.qcap"}));
}

// The log line carries the same verdict as the report's "Resultado" line, with the alignment and
// tolerance in brackets before it.
TEST(ComparisonLogText, TheReferenceTheSettingsAndTheVerdict) {
    EXPECT_EQ(reports::comparisonLogText("/tmp/g.qcap", changedDemo()),
              " > Comparación con la referencia /tmp/g.qcap (alineación por el primer flanco de "
              "cada captura, tolerancia 20 µs): 4 diferencias; la primera, Canal2 a 15000 µs: "
              "flanco de subida de más");
    EXPECT_EQ(reports::comparisonLogText(
                  "g.qcap", compare::compareCaptures(demoLike(), demoLike(),
                                                     {{AlignmentMode::ChannelEdge, 2}, 5})),
              " > Comparación con la referencia g.qcap (alineación por el primer flanco de "
              "Canal3, tolerancia 0.5 µs): ninguna diferencia");
}

// The difference is in ticks, so 253 is 50.6 µs and -2 is -0.4 µs. An edge with no counterpart has
// no difference to show, and its text leaves out the tolerance even when the flag is set, as in
// the last case.
TEST(NearEdgeText, TheEdgeItsDifferenceAndWhetherItIsBeyondTheTolerance) {
    const struct {
        compare::EdgeNear edge;
        const char* text;
    } cases[] = {
        {{20, 253, true}, "Flanco 21: Δ 50.6 µs con la referencia, fuera de la tolerancia"},
        {{2, -2, false}, "Flanco 3: Δ -0.4 µs con la referencia"},
        {{0, 0, false}, "Flanco 1: Δ 0 µs con la referencia"},
        {{3, std::nullopt, true}, "Flanco 4: no está en la referencia"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reports::nearEdgeText(c.edge), c.text);
    }
}

} // namespace
