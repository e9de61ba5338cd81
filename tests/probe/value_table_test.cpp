/*
 * Checks how the lines of a value table become edge tables for three channels, how bad numbers are
 * reported, and how the result is applied. Each line carries two independent halves, a rising one
 * and a falling one, each with its own channel digit and two numbers. parseValueTable() places
 * each half in the next free row of its channel and kind, and counts those that no longer fit.
 * applyValueTable() and droppedHalvesMessages() then work from that ValueTable.
 */
#include "probe/reply_error.h"
#include "probe/value_table.h"
#include "tests/probe/x_line.h"

#include <gtest/gtest.h>

using namespace probe;
using capture::EdgePair;
using Lines = std::vector<std::string>;

namespace {

// Both indexes start at 0, so the digit "1" in a line means channel 0 here. The pair holds the two
// rising numbers first, then the two falling ones.
struct Row {
    int channel;
    int row;
    EdgePair pair;
};

Lines repeated(const std::string& text, int n) {
    return Lines(static_cast<std::size_t>(n), text);
}

Lines concat(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(ParseValueTable, LinesToEdgeTables) {
    struct Case {
        const char* name;
        Lines lines;
        std::vector<Row> rows; // every other row of every channel is zero
        std::array<int, 3> droppedRising{};
        std::array<int, 3> droppedFalling{};
    };
    const Case cases[] = {
        {"halves of one line to different channels",
         {xLine("1", "00012", "34567", "2", "00003", "00010")},
         {{0, 0, {12, 34567, 0, 0}}, {1, 0, {0, 0, 3, 10}}}},
        {"lines without a channel digit skipped, numbers unread",
         {xLine(" ", "abcde", "?????", "", "", "}}"), xLine("0", "x", "y", "4", "z", "w"),
          xLine("1", "1", "2", "1", "3", "4")},
         {{0, 0, {1, 2, 3, 4}}}},
        {"blank-padded numbers",
         {xLine("3", "   12", "7    ", "3", " -5  ", "  0  ")},
         {{2, 0, {12, 7, -5, 0}}}},
        {"more rising than falling halves",
         {xLine("2", "1", "10", "2", "1", "20"), xLine("2", "2", "10", "", "", ""),
          xLine("2", "3", "10", "", "", "")},
         {{1, 0, {1, 10, 1, 20}}, {1, 1, {2, 10, 0, 0}}, {1, 2, {3, 10, 0, 0}}}},
        {"rising and falling rows counted apart",
         {xLine("", "", "", "1", "5", "50"), xLine("1", "4", "40", "1", "6", "60")},
         {{0, 0, {4, 40, 5, 50}}, {0, 1, {0, 0, 6, 60}}}},
        {"short line cut short", {"{000011 00012 00034}"}, {{0, 0, {12, 34, 0, 0}}}},
        {"no frames", {}, {}},
        {"halves beyond 192 dropped and counted",
         concat(repeated(xLine("3", "1", "1", "1", "2", "2"), 195),
                repeated(xLine("", "", "", "1", "9", "9"), 2)),
         {{2, 191, {1, 1, 0, 0}}, {0, 191, {0, 0, 2, 2}}},
         {0, 0, 3},
         {5, 0, 0}},
    };
    for (const Case& c : cases) {
        const ValueTable table = parseValueTable(c.lines);
        std::array<capture::EdgeTable, 3> expected{};
        for (const Row& r : c.rows) {
            expected[r.channel][r.row] = r.pair;
        }
        // The dropped-halves case names only the last row kept; rows before it match it.
        if (c.droppedRising[2] > 0) {
            for (int i = 0; i < capture::kEdgeCapacity; ++i) {
                expected[2][i] = {1, 1, 0, 0};
                expected[0][i] = {0, 0, 2, 2};
            }
        }
        for (int ch = 0; ch < 3; ++ch) {
            for (int i = 0; i < capture::kEdgeCapacity; ++i) {
                EXPECT_EQ(table.edges[ch][i], expected[ch][i])
                    << c.name << ": channel " << ch + 1 << " row " << i;
            }
        }
        EXPECT_EQ(table.droppedRising, c.droppedRising) << c.name;
        EXPECT_EQ(table.droppedFalling, c.droppedFalling) << c.name;
    }
}

TEST(ParseValueTable, BadCountNamesLineColumnsAndField) {
    struct Case {
        Lines lines;
        std::string message;
    };
    // Fields sit at fixed columns, so in the short third line the closing brace falls within
    // columns 15-19 and is quoted as part of the number. A blank number is an error once its half
    // has a valid channel.
    const Case cases[] = {
        {{xLine("1", "1", "1", "", "", ""), xLine("2", "12a4", "5", "", "", "")},
         "Línea 2 de la tabla de valores (la primera es la 1), columnas 9-13: "
         "'12a4' is not a valid integer value"},
        {{xLine("1", "1", "", "", "", "")},
         "Línea 1 de la tabla de valores (la primera es la 1), columnas 15-19: "
         "'' is not a valid integer value"},
        {{"{000011 00012 034}"},
         "Línea 1 de la tabla de valores (la primera es la 1), columnas 15-19: "
         "'034}' is not a valid integer value"},
        // Channel 1's falling half is handled before channel 2's rising half.
        {{xLine("2", "bad", "1", "1", "worse", "1")},
         "Línea 1 de la tabla de valores (la primera es la 1), columnas 23-27: "
         "'worse' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        try {
            parseValueTable(c.lines);
            // Without this, a line that parses without throwing would pass unnoticed.
            ADD_FAILURE() << c.lines.back() << " parsed";
        } catch (const ReplyError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

TEST(ApplyValueTable, ReplacesEdgesOnlyAndCompletely) {
    capture::Channels channels{};
    channels[1].active = true;
    channels[1].optionsByte = 128;
    // Row 100 is filled beforehand and the new table has only row 0, so the old values must be
    // cleared, not merged.
    channels[1].edges[100] = {1, 2, 3, 4};
    applyValueTable(channels, parseValueTable({xLine("2", "7", "8", "2", "9", "10")}));
    EXPECT_EQ(channels[1].edges[0], (EdgePair{7, 8, 9, 10}));
    EXPECT_EQ(channels[1].edges[100], EdgePair{});
    EXPECT_TRUE(channels[1].active);
    EXPECT_EQ(channels[1].optionsByte, 128);
}

TEST(DroppedHalvesMessages, OnePerChannelAndKind) {
    ValueTable table;
    EXPECT_TRUE(droppedHalvesMessages(table).empty());
    // Index 1 is reported as "Canal 2". Counters left at zero produce no message.
    table.droppedRising[1] = 3;
    table.droppedFalling[2] = 1;
    EXPECT_EQ(droppedHalvesMessages(table),
              (Lines{"Canal 2: descartados 3 flancos de subida por encima de 192",
                     "Canal 3: descartados 1 flancos de bajada por encima de 192"}));
}
