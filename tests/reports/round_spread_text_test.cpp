/*
 * Checks the lines that sum up how each channel's figures vary over repeated rounds. The spreads
 * are filled in by hand, so only the wording, rounding and choice of lines are tested. Period,
 * high and low times are in ticks of 0.2 µs, frequency in Hz and duty cycle in percent.
 */
#include "reports/round_spread_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// A channel whose every figure is known in every round.
capture::ChannelSpread steady() {
    // Edges are pairs of round number and edge count. Each figure holds its number of rounds,
    // minimum, mean, maximum and deviation: 49995 ticks read 9.999 ms, and a deviation of 4.1
    // ticks, 0.82 µs, reads 0.8 µs.
    capture::ChannelSpread channel;
    channel.rounds = 3;
    channel.edges = {{1, 200}, {2, 200}, {3, 200}};
    channel.figures = {
        capture::Spread{3, 49995, 50000, 50005, 4.1}, capture::Spread{3, 24990, 25000, 25010, 8.2},
        capture::Spread{3, 24995, 25000, 25005, 4.1},
        capture::Spread{3, 99.99, 100, 100.01, 0.0082}, capture::Spread{3, 49.9, 50, 50.1, 0.08}};
    return channel;
}

TEST(RoundSpreadLines, EachFigureOverTheRounds) {
    // Differing counts make the first line list them by round, under the round's own number: 1, 2
    // and 4. A period known in 2 of the 3 rounds gets a note saying so.
    capture::ChannelSpread uneven = steady();
    uneven.edges = {{1, 200}, {2, 198}, {4, 200}};
    uneven.edgesChange = true;
    uneven.figures[0]->count = 2;
    // A duty cycle that wanders by less than a tenth of a percent still shows its spread.
    uneven.figures[4]->deviation = 0.04213;

    // Only the high time is known. Period and low time then say that no round had one, while the
    // frequency and duty cycle lines are left out.
    capture::ChannelSpread periodless;
    periodless.rounds = 1;
    periodless.edges = {{2, 1}};
    periodless.figures[1] = capture::Spread{1, 3000, 3000, 3000, 0};

    // Entry 1 stays empty and gives no lines, so Canal3 follows Canal1.
    capture::RoundSpreads spreads{};
    spreads[0] = steady();
    spreads[2] = uneven;
    EXPECT_EQ(
        reports::roundSpreadLines(spreads),
        (Lines{
            "Canal1: 3 rondas, 200 flancos en cada una",
            "  periodo: mín 9.999 ms, medio 10 ms, máx 10.001 ms, desviación típica 0.8 µs",
            "  alto: mín 4.998 ms, medio 5 ms, máx 5.002 ms, desviación típica 1.6 µs",
            "  bajo: mín 4.999 ms, medio 5 ms, máx 5.001 ms, desviación típica 0.8 µs",
            std::string(
                "  frecuencia: mín 99.99 Hz, media 100 Hz, máx 100 Hz, desviación típica ") +
                "0.0082 Hz",
            std::string(
                "  ciclo de trabajo: mín 49.9 %, medio 50 %, máx 50.1 %, desviación típica ") +
                "0.08 %",
            "Canal3: 3 rondas; flancos por ronda: ronda 1: 200, ronda 2: 198, ronda 4: 200",
            std::string(
                "  periodo: mín 9.999 ms, medio 10 ms, máx 10.001 ms, desviación típica 0.8 µs ") +
                "(en 2 de 3 rondas)",
            "  alto: mín 4.998 ms, medio 5 ms, máx 5.002 ms, desviación típica 1.6 µs",
            "  bajo: mín 4.999 ms, medio 5 ms, máx 5.001 ms, desviación típica 0.8 µs",
            std::string(
                "  frecuencia: mín 99.99 Hz, media 100 Hz, máx 100 Hz, desviación típica ") +
                "0.0082 Hz",
            std::string(
                "  ciclo de trabajo: mín 49.9 %, medio 50 %, máx 50.1 %, desviación típica ") +
                "0.042 %",
        }));

    spreads = {};
    spreads[1] = periodless;
    EXPECT_EQ(reports::roundSpreadLines(spreads),
              (Lines{
                  "Canal2: 1 ronda, 1 flanco",
                  "  periodo: ningún periodo completo en ninguna ronda",
                  "  alto: mín 600 µs, medio 600 µs, máx 600 µs, desviación típica 0 µs",
                  "  bajo: ningún tramo completo en ninguna ronda",
              }));
    EXPECT_EQ(reports::roundSpreadLines({}), Lines{});
}

} // namespace
