/*
 * Checks how rule text is read into rules and which error comes back when it cannot be. parseRules
 * takes the text itself and readRulesFile a path; an error carries a kind, a place and a message,
 * which errorText joins to the path for display. Lines and columns count from 1, while channels
 * count from 1 in the text but from 0 in the rule. Messages and the names made for unnamed rules
 * are in Spanish, so the expected strings are too.
 */
#include "rules/rules_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using rules::Measure;
using rules::Ratio;

TEST(RulesFile, ReadsEveryKindOfRule) {
    const rules::RulesFile file = rules::parseRules(R"(# servo board
[[rule]]
name = "periodo PWM"
channel = 1
measure = "period"
min = "19.8 ms"
max = "20.2 ms"

[[rule]]
channel = 1
measure = "high"
nominal = "1.5 ms"
tolerance = "2 %"

[[rule]]
measure = "delay"
from = "1 rising"
to = "2 falling"
max = "50 us"

[[rule]]
channel = 3
measure = "edges"
min = 10
optional = true

[[rule]]
channel = 2
measure = "duty"
nominal = "50 %"
tolerance = "60 %"
)");
    ASSERT_FALSE(file.error) << file.error->message;
    ASSERT_EQ(file.rules.size(), 5U);
    const rules::Rule& period = file.rules[0];
    EXPECT_EQ(period.name, "periodo PWM");
    EXPECT_EQ(period.measure, Measure::Period);
    EXPECT_EQ(period.channel, 0);
    EXPECT_EQ(period.min, Ratio(99000));
    EXPECT_EQ(period.max, Ratio(101000));
    EXPECT_EQ(period.place, (rules::SourcePlace{2, 1}));
    // 1.5 ms ± 2 %: 1.47 ms to 1.53 ms, exactly.
    EXPECT_EQ(file.rules[1].min, Ratio(7350));
    // 1.5 ms are 7500 ticks and 2 % of them 150, hence 7350 and 7650.
    EXPECT_EQ(file.rules[1].max, Ratio(7650));
    // A rule without a name gets one made from its channel, measure and resulting limits; the
    // nominal and tolerance it was written with do not appear.
    EXPECT_EQ(file.rules[1].name, "Canal1 alto de 1.47 ms a 1.53 ms");
    const rules::Rule& delay = file.rules[2];
    EXPECT_EQ(delay.from, (rules::EdgeSelector{0, true}));
    EXPECT_EQ(delay.to, (rules::EdgeSelector{1, false}));
    EXPECT_EQ(delay.min, std::nullopt);
    EXPECT_EQ(delay.max, Ratio(250));
    EXPECT_EQ(delay.name, "retardo Canal1 subida a Canal2 bajada como máximo 50 µs");
    EXPECT_EQ(file.rules[3].min, Ratio(10));
    EXPECT_TRUE(file.rules[3].optional);
    EXPECT_FALSE(file.rules[0].optional);
    // A tolerance wider than the nominal keeps the lower limit at nothing.
    EXPECT_EQ(file.rules[4].min, Ratio(20));
    // The tolerance is a share of the nominal even when both are percentages: 60 % of 50 is 30, so
    // the duty may run from 20 to 80.
    EXPECT_EQ(file.rules[4].max, Ratio(80));
}

TEST(RulesFile, EachErrorNamesItsLineAndColumn) {
    const std::string head = "[[rule]]\nchannel = 1\nmeasure = \"period\"\n";
    const struct {
        std::string text;
        int line;
        int column;
        const char* says;
    } cases[] = {
        {head + "max = \"20 ms\"\ncolour = \"red\"\n", 5, 1, "clave desconocida 'colour'"},
        {"[[rule]]\nchannel = 1\nmeasure = \"width\"\nmax = \"1 ms\"\n", 3, 11,
         "medida desconocida 'width'"},
        {head + "max = \"20 mins\"\n", 4, 7, "unidad desconocida 'mins'"},
        {head + "max = \"20\"\n", 4, 7, "le falta la unidad"},
        {head + "max = 20\n", 4, 7, "entre comillas"},
        {"[[rule]]\nchannel = 4\nmeasure = \"period\"\nmax = \"1 ms\"\n", 2, 11,
         "canal desconocido"},
        {"[[rule]]\nmeasure = \"period\"\nmax = \"1 ms\"\n", 1, 1, "falta channel"},
        {"[[rule]]\nchannel = 1\nmax = \"1 ms\"\n", 1, 1, "falta measure"},
        {head, 1, 1, "falta min, max o nominal"},
        {head + "min = \"2 ms\"\nmax = \"1 ms\"\n", 4, 7, "min es mayor que max"},
        {head + "nominal = \"2 ms\"\n", 1, 1, "falta tolerance"},
        {head + "max = \"2 ms\"\ntolerance = \"1 %\"\n", 5, 13, "no las dos cosas"},
        {head + "max = \"2 ms\"\noptional = \"yes\"\n", 5, 12, "true o false"},
        {"[[rule]]\nmeasure = \"delay\"\nfrom = \"1 up\"\nto = \"2 rising\"\nmax = \"1 ms\"\n", 3,
         8, "CANAL rising"},
        {"[[rule]]\nmeasure = \"delay\"\nchannel = 1\nfrom = \"1 rising\"\nto = \"2 rising\"\n", 3,
         11, "no toma channel"},
        {head + "max = \"1 ms\"\nfrom = \"1 rising\"\n", 5, 8, "solo valen con measure"},
        {"[[rule]]\nchannel = 1\nmeasure = \"edges\"\nmin = -1\n", 4, 7, "negativo"},
        {"[rule]\nchannel = 1\n", 1, 1, "[[rule]]"},
        {"# nothing yet\n", 1, 1, "ninguna regla"},
        {"title = \"servo\"\n", 1, 1, "clave desconocida 'title'"},
        {"[[rule]]\nchannel = 1\nmeasure = \"period\n", 3, 18, "no es TOML válido"},
    };
    for (const auto& c : cases) {
        const rules::RulesFile file = rules::parseRules(c.text);
        ASSERT_TRUE(file.error) << c.text;
        // One error leaves the list empty, even if other lines were good, so a half-read file
        // cannot be judged by.
        EXPECT_TRUE(file.rules.empty());
        EXPECT_EQ(file.error->kind, rules::RulesError::Kind::Malformed);
        EXPECT_EQ(file.error->place, (rules::SourcePlace{c.line, c.column})) << c.text << "\n"
                                                                             << file.error->message;
        // Only a telling part of the message is looked for, so the wording around it may change.
        EXPECT_NE(file.error->message.find(c.says), std::string::npos) << c.text << "\n"
                                                                       << file.error->message;
    }
}

TEST(RulesFile, ErrorTextAndUnreadableFiles) {
    EXPECT_EQ(rules::errorText("board.toml", {rules::RulesError::Kind::Malformed, {4, 7}, "mal"}),
              "board.toml:4:7: mal");
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "quonstrel-rules-file-test";
    std::filesystem::create_directories(folder);
    // The first path does not exist and the second is a folder; both must give an error, not an
    // empty list of rules.
    for (const std::string& path : {(folder / "missing.toml").string(), folder.string()}) {
        const rules::RulesFile file = rules::readRulesFile(path);
        ASSERT_TRUE(file.error) << path;
        EXPECT_EQ(file.error->kind, rules::RulesError::Kind::Unreadable);
        EXPECT_EQ(file.error->place.line, 0);
        // Searching backwards from position 0 can only match at the start, so a result of 0 means
        // the text begins this way.
        EXPECT_EQ(rules::errorText(path, *file.error).rfind(path + ": no se puede leer", 0), 0U);
    }
    const std::filesystem::path good = folder / "good.toml";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read back.
    std::ofstream(good) << "[[rule]]\nchannel = 2\nmeasure = \"edges\"\nmax = 4\n";
    const rules::RulesFile file = rules::readRulesFile(good.string());
    ASSERT_FALSE(file.error);
    EXPECT_EQ(file.rules.at(0).max, Ratio(4));
    std::filesystem::remove_all(folder);
}

} // namespace
