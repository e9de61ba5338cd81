/*
 * Turns a table of command lines into start options and compares every field of the result, so a
 * row states the whole answer, including what parsing had already gathered when an error was
 * found. A second test checks how the usage text begins and that its option list has a line for
 * each option. Both work on plain strings, with no window or application object.
 */
#include "app/start_options.h"

#include <gtest/gtest.h>

namespace {

using Outcome = app::StartOptions::Outcome;

TEST(StartOptions, CommandLineOfTheWindow) {
    struct Case {
        std::vector<std::string> arguments;
        Outcome outcome;
        std::optional<std::string> port;
        bool quitAfterStart;
        std::string error;
        // Last and defaulted, so only the row that expects a download has to name it.
        bool download = false;
    };
    // A value may follow --port as the next argument or after an equals sign, and an empty one
    // counts as missing. A flag given a value is unknown as a whole, so the message quotes all of
    // '--download=1'. For "--port a --port b" the first value stays in port although the outcome
    // is Usage.
    const Case cases[] = {
        {{}, Outcome::Run, std::nullopt, false, ""},
        {{"--port", "/dev/ttyUSB0"}, Outcome::Run, "/dev/ttyUSB0", false, ""},
        {{"--port=/tmp/probe", "--quit-after-start"}, Outcome::Run, "/tmp/probe", true, ""},
        {{"--quit-after-start"}, Outcome::Run, std::nullopt, true, ""},
        {{"--download", "--quit-after-start"}, Outcome::Run, std::nullopt, true, "", true},
        {{"--download=1"},
         Outcome::Usage,
         std::nullopt,
         false,
         "argumento desconocido '--download=1'"},
        {{"--port"}, Outcome::Usage, std::nullopt, false, "--port necesita un dispositivo"},
        {{"--port="}, Outcome::Usage, std::nullopt, false, "--port necesita un dispositivo"},
        {{"--port", "a", "--port", "b"}, Outcome::Usage, "a", false, "--port aparece dos veces"},
        {{"--bogus"}, Outcome::Usage, std::nullopt, false, "argumento desconocido '--bogus'"},
        {{"file.cap"}, Outcome::Usage, std::nullopt, false, "argumento desconocido 'file.cap'"},
        {{"--quit-after-start=1"},
         Outcome::Usage,
         std::nullopt,
         false,
         "argumento desconocido '--quit-after-start=1'"},
        // Asked before Qt has taken its own options, help wins over anything else.
        {{"-platform", "offscreen", "--help"}, Outcome::Help, std::nullopt, false, ""},
        {{"--port", "x", "-h"}, Outcome::Help, std::nullopt, false, ""},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& a : c.arguments) {
            joined += a + ' ';
        }
        SCOPED_TRACE(joined);
        const app::StartOptions parsed = app::parseStartOptions(c.arguments);
        EXPECT_EQ(parsed.outcome, c.outcome);
        EXPECT_EQ(parsed.port, c.port);
        EXPECT_EQ(parsed.quitAfterStart, c.quitAfterStart);
        EXPECT_EQ(parsed.download, c.download);
        EXPECT_EQ(parsed.error, c.error);
    }
}

// The usage speaks Spanish, as everything the program says, and names every option.
TEST(StartOptions, UsageIsSpanishAndNamesEveryOption) {
    const std::string usage = app::startUsage();
    // Searching backwards from position 0 can match only at the very start.
    EXPECT_EQ(usage.rfind("uso: quonstrel ", 0), 0u) << usage;
    for (const char* option :
         {"--port DISPOSITIVO", "--download", "--quit-after-start", "--help"}) {
        // The newline and two spaces tie the option to the start of its own line; a mention in
        // running text does not count.
        EXPECT_NE(usage.find(std::string("\n  ") + option), std::string::npos) << option;
    }
}

} // namespace
