#include "app/start_options.h"

#include <gtest/gtest.h>

namespace {

using Outcome = StartOptions::Outcome;

TEST(StartOptions, CommandLineOfTheWindow) {
    struct Case {
        std::vector<std::string> arguments;
        Outcome outcome;
        std::optional<std::string> port;
        bool quitAfterStart;
        std::string error;
    };
    const Case cases[] = {
        {{}, Outcome::Run, std::nullopt, false, ""},
        {{"--port", "/dev/ttyUSB0"}, Outcome::Run, "/dev/ttyUSB0", false, ""},
        {{"--port=/tmp/probe", "--quit-after-start"}, Outcome::Run, "/tmp/probe", true, ""},
        {{"--quit-after-start"}, Outcome::Run, std::nullopt, true, ""},
        {{"--port"}, Outcome::Usage, std::nullopt, false, "--port needs a device"},
        {{"--port="}, Outcome::Usage, std::nullopt, false, "--port needs a device"},
        {{"--port", "a", "--port", "b"}, Outcome::Usage, "a", false, "--port is given twice"},
        {{"--bogus"}, Outcome::Usage, std::nullopt, false, "unknown argument '--bogus'"},
        {{"file.cap"}, Outcome::Usage, std::nullopt, false, "unknown argument 'file.cap'"},
        {{"--quit-after-start=1"},
         Outcome::Usage,
         std::nullopt,
         false,
         "unknown argument '--quit-after-start=1'"},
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
        const StartOptions parsed = parseStartOptions(c.arguments);
        EXPECT_EQ(parsed.outcome, c.outcome);
        EXPECT_EQ(parsed.port, c.port);
        EXPECT_EQ(parsed.quitAfterStart, c.quitAfterStart);
        EXPECT_EQ(parsed.error, c.error);
    }
}

} // namespace
