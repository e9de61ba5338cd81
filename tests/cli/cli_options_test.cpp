#include "cli/cli_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cli::CliOptions;
using cli::Command;
using Outcome = cli::ParsedCommandLine::Outcome;

CliOptions options(Command command) {
    CliOptions o;
    o.command = command;
    return o;
}

struct RunCase {
    std::vector<std::string> arguments;
    CliOptions expected;
};

TEST(CliOptions, CommandLinesThatRun) {
    CliOptions portAndTimeout = options(Command::Version);
    portAndTimeout.port = "/dev/pts/7";
    portAndTimeout.timeoutMs = 300;

    CliOptions limits = options(Command::Reset);
    limits.timeoutMs = 1;
    limits.replyLimitMs = 1500;

    CliOptions setConfig = options(Command::SetConfig);
    setConfig.configBytes = {0, 192, 255};

    CliOptions report = options(Command::Download);
    report.outputs.report = "-";

    CliOptions png = options(Command::Download);
    png.outputs.png = "out.png";
    png.outputs.scaleIndex = 16;

    CliOptions both = options(Command::Download);
    both.outputs.report = "r.txt";
    both.outputs.png = "-";
    both.outputs.scaleIndex = 0;

    const std::vector<RunCase> cases{
        {{"version"}, options(Command::Version)},
        {{"reset"}, options(Command::Reset)},
        {{"get-config"}, options(Command::GetConfig)},
        {{"--port", "/dev/pts/7", "--timeout", "300", "version"}, portAndTimeout},
        {{"--timeout=300", "--port=/dev/pts/7", "version"}, portAndTimeout},
        {{"--reply-limit", "1500", "--timeout=1", "reset"}, limits},
        {{"set-config", "0", "192", "255"}, setConfig},
        {{"download"}, options(Command::Download)},
        {{"download", "--report", "-"}, report},
        {{"download", "--png", "out.png", "--scale", "16"}, png},
        {{"download", "--scale=0", "--png=-", "--report", "r.txt"}, both},
    };
    for (const RunCase& c : cases) {
        const cli::ParsedCommandLine parsed = cli::parseCommandLine(c.arguments);
        SCOPED_TRACE(c.arguments.front() + " ... (" + std::to_string(c.arguments.size()) +
                     " arguments)");
        EXPECT_EQ(parsed.outcome, Outcome::Run) << parsed.error;
        EXPECT_EQ(parsed.options, c.expected);
    }
}

TEST(CliOptions, DefaultsAreTheWindowsTimeOutAndScale) {
    const cli::ParsedCommandLine parsed = cli::parseCommandLine({"download"});
    EXPECT_FALSE(parsed.options.port.has_value());
    EXPECT_EQ(parsed.options.timeoutMs, 5000);
    EXPECT_EQ(parsed.options.replyLimitMs, 60000);
    EXPECT_EQ(parsed.options.outputs.scaleIndex, 9);
    EXPECT_FALSE(parsed.options.outputs.any());
}

struct RefusedCase {
    std::vector<std::string> arguments;
    Outcome outcome;
    std::string errorPart; // a part of the message that says what was wrong
};

TEST(CliOptions, CommandLinesThatDoNotRun) {
    const std::vector<RefusedCase> cases{
        {{"--help"}, Outcome::Help, ""},
        {{"-h"}, Outcome::Help, ""},
        {{"--port", "x", "download", "--report", "r", "--help"}, Outcome::Help, ""},
        {{"set-config", "--help"}, Outcome::Help, ""},
        {{"version", "--help"}, Outcome::Help, ""},
        {{}, Outcome::Usage, "no command"},
        {{"--port", "/dev/x"}, Outcome::Usage, "no command"},
        {{"connect"}, Outcome::Usage, "'connect'"},
        {{"--baud", "9600", "version"}, Outcome::Usage, "--baud"},
        {{"--port"}, Outcome::Usage, "--port needs a value"},
        {{"--port=", "version"}, Outcome::Usage, "--port needs a value"},
        {{"--port", "a", "--port", "b", "version"}, Outcome::Usage, "twice"},
        {{"--timeout", "0", "version"}, Outcome::Usage, "'0'"},
        {{"--timeout", "-5", "version"}, Outcome::Usage, "'-5'"},
        {{"--timeout", "5s", "version"}, Outcome::Usage, "'5s'"},
        {{"--timeout", "99999999999", "version"}, Outcome::Usage, "--timeout"},
        {{"--reply-limit", "0", "version"}, Outcome::Usage, "--reply-limit needs a whole"},
        {{"--reply-limit=1", "--reply-limit=2", "version"}, Outcome::Usage, "twice"},
        {{"version", "extra"}, Outcome::Usage, "takes no arguments"},
        {{"reset", "--port", "x"}, Outcome::Usage, "takes no arguments"},
        {{"set-config", "1", "2"}, Outcome::Usage, "three"},
        {{"set-config", "1", "2", "3", "4"}, Outcome::Usage, "three"},
        {{"set-config", "1", "256", "3"}, Outcome::Usage, "'256'"},
        {{"set-config", "1", "-1", "3"}, Outcome::Usage, "'-1'"},
        {{"set-config", "1", "0x10", "3"}, Outcome::Usage, "'0x10'"},
        {{"download", "extra"}, Outcome::Usage, "'extra'"},
        {{"download", "--report"}, Outcome::Usage, "--report needs a value"},
        {{"download", "--report", "a", "--report", "b"}, Outcome::Usage, "twice"},
        {{"download", "--scale", "17", "--png", "p"}, Outcome::Usage, "'17'"},
        {{"download", "--scale", "nine"}, Outcome::Usage, "'nine'"},
        {{"download", "--report", "-", "--png", "-"}, Outcome::Usage, "standard output"},
        {{"download", "--report", "r", "--png", "r"},
         Outcome::Usage,
         "--report and --png name the same file 'r'"},
        {{"download", "--report", "dir/../r", "--png", "./r"}, Outcome::Usage, "same file"},
        {{"download", "--adjust=yes"}, Outcome::Usage, "takes no value"},
        {{"download", "--zoom", "2"}, Outcome::Usage, "--zoom"},
        {{"show"}, Outcome::Usage, "capture file"},
        {{"show", "a.cap", "b.cap"}, Outcome::Usage, "'b.cap'"},
        // Designed, not built yet: checked like the rest, then refused by name.
        {{"download", "--csv", "out.csv"}, Outcome::NotAvailable, "--csv is not available yet"},
        {{"download", "--vcd", "out.vcd"}, Outcome::NotAvailable, "--vcd"},
        {{"download", "--save", "c.cap"}, Outcome::NotAvailable, "--save"},
        {{"download", "--report", "r", "--trim-start", "5"}, Outcome::NotAvailable, "--trim-start"},
        {{"download", "--trim-end", "5"}, Outcome::NotAvailable, "--trim-end"},
        {{"download", "--adjust"}, Outcome::NotAvailable, "--adjust"},
        {{"show", "a.cap"}, Outcome::NotAvailable, "show is not available yet"},
        {{"show", "a.cap", "--csv", "-"}, Outcome::NotAvailable, "show is not available yet"},
        {{"download", "--csv"}, Outcome::Usage, "--csv needs a value"},
    };
    for (const RefusedCase& c : cases) {
        std::string joined;
        for (const std::string& a : c.arguments) {
            joined += a + ' ';
        }
        SCOPED_TRACE(joined);
        const cli::ParsedCommandLine parsed = cli::parseCommandLine(c.arguments);
        EXPECT_EQ(parsed.outcome, c.outcome);
        EXPECT_NE(parsed.error.find(c.errorPart), std::string::npos) << parsed.error;
        EXPECT_EQ(parsed.error.empty(), c.outcome == Outcome::Help) << parsed.error;
    }
}

} // namespace
