/*
 * Checks cli::parseCommandLine by giving it argument lists and comparing what comes back. Accepted
 * lists are paired with a CliOptions built by hand, and the parsed options must equal it as a
 * whole, so a value that lands in the wrong field fails the case. Refused lists must end in
 * Outcome::Usage with an expected piece of the Spanish error text. The expected values start from
 * options(), which sets nothing but the command, so the defaults themselves are compared with
 * literal numbers in a test of their own. The helpers that name a round's files and tell whether a
 * command talks to the probe are tested on the same values.
 */
#include "cli/cli_options.h"
#include "tests/cli/cli_options_cases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace cli_options_test;

// A command line and the options it must parse to. Several cases may share one expected value,
// which is how two spellings of the same command line are shown to be equal.
struct RunCase {
    // Without the program's name: the first entry is already the command or a global option. It
    // must not be empty, as the loops call front() on it for their trace.
    std::vector<std::string> arguments;
    CliOptions expected;
};

TEST(CliOptions, CommandLinesThatRun) {
    // Expected from two spellings: option and value as separate arguments, and joined by "=" with
    // the two options in the other order.
    CliOptions portAndTimeout = options(Command::Version);
    portAndTimeout.port = "/dev/pts/7";
    portAndTimeout.timeoutMs = 300;

    CliOptions limits = options(Command::Reset);
    limits.timeoutMs = 1;
    limits.replyLimitMs = 1500;

    // 0 and 255 are the two ends of a byte, so both limits must be accepted.
    CliOptions setConfig = options(Command::SetConfig);
    setConfig.configBytes = {0, 192, 255};

    // A lone "-" is a value here, not an option, and is stored as it stands.
    CliOptions report = options(Command::Download);
    report.outputs.file("--report") = "-";

    CliOptions png = options(Command::Download);
    png.outputs.file("--png") = "out.png";
    png.outputs.scaleIndex = 16;

    CliOptions stats = options(Command::Download);
    stats.outputs.stats = true;

    CliOptions statsAndReport = stats;
    statsAndReport.outputs.file("--report") = "r.txt";

    // Scale 0 differs from the default of 9, so this fails if a given 0 is mistaken for a scale
    // left out. The case also puts --scale before the --png it goes with, so the order must not
    // matter.
    CliOptions both = options(Command::Download);
    both.outputs.file("--report") = "r.txt";
    both.outputs.file("--png") = "-";
    both.outputs.scaleIndex = 0;

    CliOptions exports = options(Command::Download);
    exports.outputs.file("--csv") = "c.csv";
    exports.outputs.file("--vcd") = "-";
    exports.outputs.file("--save") = "c.qcap";

    CliOptions show = options(Command::Show);
    show.captureFile = "a.qcap";

    // The "./" lets a file whose name begins with a dash be given as a plain argument, and it
    // stays in the stored name.
    CliOptions showOutputs = options(Command::Show);
    showOutputs.captureFile = "./-x.qcap";
    showOutputs.outputs.file("--csv") = "-";
    showOutputs.outputs.file("--png") = "p.png";
    showOutputs.outputs.scaleIndex = 3;
    // Milliseconds in, microseconds out; an entry left out is 0.
    CliOptions trimmed = options(Command::Download);
    // The limits are start, end and adjust: "5" becomes 5 x 1000 = 5000 and "-2" becomes -2000.
    // The negative value is joined with "=" here, while startOnly gives its own as a separate
    // argument.
    trimmed.trim = capture::TrimLimits{5000, -2000, true};
    CliOptions adjustOnly = options(Command::Download);
    // --adjust alone is enough to fill in trim, with both limits at 0.
    adjustOnly.trim = capture::TrimLimits{0, 0, true};
    CliOptions endOnly = both;
    // The end is written "$A" on the command line: hexadecimal 10, so 10 ms and 10000 µs. The rest
    // is copied from both, which shows that trimming leaves the output options alone.
    endOnly.trim = capture::TrimLimits{0, 10000, false};
    CliOptions startOnly = options(Command::Download);
    // Close to the lowest value a 32-bit int holds, -2147483648: -2147483 ms gives -2147483000 µs,
    // which still fits, while one millisecond less would give -2147484000, which does not.
    startOnly.trim = capture::TrimLimits{-2147483000, 0, false};

    // --json after the command, the statistics going into the document.
    CliOptions versionJson = options(Command::Version);
    versionJson.json = true;
    CliOptions portsJson = options(Command::Ports);
    portsJson.json = true;
    CliOptions configJson = options(Command::GetConfig);
    configJson.port = "/dev/x";
    configJson.json = true;
    CliOptions downloadJson = options(Command::Download);
    downloadJson.json = true;
    // --json does not clear the flag that --stats sets; both must be on in the result.
    downloadJson.outputs.stats = true;
    downloadJson.outputs.file("--save") = "d.qcap";
    CliOptions showJson = show;
    showJson.json = true;
    // --json=pretty turns on both flags: json comes with the copy of versionJson, and jsonPretty
    // is added to it.
    CliOptions prettyJson = versionJson;
    prettyJson.jsonPretty = true;

    const std::vector<RunCase> cases{
        {{"version"}, options(Command::Version)},
        {{"version", "--json"}, versionJson},
        {{"ports", "--json"}, portsJson},
        {{"--port", "/dev/x", "get-config", "--json"}, configJson},
        {{"download", "--stats", "--json", "--save", "d.qcap"}, downloadJson},
        {{"show", "--json", "a.qcap"}, showJson},
        {{"version", "--json=pretty"}, prettyJson},
        {{"reset"}, options(Command::Reset)},
        {{"get-config"}, options(Command::GetConfig)},
        {{"ports"}, options(Command::Ports)},
        {{"--port", "/dev/pts/7", "--timeout", "300", "version"}, portAndTimeout},
        {{"--timeout=300", "--port=/dev/pts/7", "version"}, portAndTimeout},
        {{"--reply-limit", "1500", "--timeout=1", "reset"}, limits},
        {{"set-config", "0", "192", "255"}, setConfig},
        {{"download"}, options(Command::Download)},
        {{"download", "--report", "-"}, report},
        {{"download", "--png", "out.png", "--scale", "16"}, png},
        {{"download", "--scale=0", "--png=-", "--report", "r.txt"}, both},
        {{"download", "--csv", "c.csv", "--vcd=-", "--save", "c.qcap"}, exports},
        {{"show", "a.qcap"}, show},
        // The capture file may come anywhere among the options.
        {{"show", "--csv", "-", "./-x.qcap", "--png", "p.png", "--scale", "3"}, showOutputs},
        {{"download", "--stats"}, stats},
        {{"download", "--stats", "--report", "r.txt"}, statsAndReport},
        {{"download", "--trim-start", "5", "--trim-end=-2", "--adjust"}, trimmed},
        {{"download", "--adjust"}, adjustOnly},
        {{"download", "--png", "-", "--trim-end", "$A", "--scale", "0", "--report", "r.txt"},
         endOnly},
        {{"download", "--trim-start", "-2147483"}, startOnly},
    };
    // The checks are EXPECT, not ASSERT, so one failing command line does not hide the ones after
    // it. The trace names the case, since the line number of the failure is the same for the whole
    // table.
    for (const RunCase& c : cases) {
        const cli::ParsedCommandLine parsed = cli::parseCommandLine(c.arguments);
        SCOPED_TRACE(c.arguments.front() + " ... (" + std::to_string(c.arguments.size()) +
                     " arguments)");
        EXPECT_EQ(parsed.outcome, Outcome::Run) << parsed.error;
        EXPECT_EQ(parsed.options, c.expected);
    }
}

// Builds the expected settings of a comparison. The tolerance is in tenths of a microsecond, so 20
// µs is written 200 and 0.5 µs is 5. The channel counts from 0 and matters with ChannelEdge; the
// callers using other modes leave it at 0. Report, CSV and map keep their defaults until the
// caller sets them.
cli::CheckOptions check(const std::string& reference,
                        compare::AlignmentMode mode = compare::AlignmentMode::Best, int channel = 0,
                        std::int64_t toleranceTenthsUs = 0) {
    cli::CheckOptions checked;
    checked.reference = reference;
    checked.settings = {{mode, channel}, toleranceTenthsUs};
    return checked;
}

TEST(CliOptions, CompareAndExpectCommandLines) {
    using compare::AlignmentMode;
    // Without a capture file, a download: the default alignment is the best, no tolerance.
    CliOptions probe = options(Command::Compare);
    // Also expected when "--align best" is spelled out, so naming the default must give the same
    // options as leaving it out.
    probe.check = check("golden.qcap");

    CliOptions files = options(Command::Compare);
    files.captureFile = "board.qcap";
    // "--align channel 2" takes two arguments, and also "--align=channel" is followed by its
    // number. The user's channel 2 is stored as 1. Both "20" and "20.0" give 200 tenths. Of the
    // two plain arguments the first is the reference and the second the capture.
    files.check = check("golden.qcap", AlignmentMode::ChannelEdge, 1, 200);
    files.check->report = "r.txt";
    files.check->csv = "-";

    // compare's --report and --csv are the comparison's; the other outputs are the capture's.
    CliOptions outputs = options(Command::Compare);
    // With a single plain argument there is no capture file, so the capture outputs, the
    // statistics and the trim set below are for a download.
    outputs.check = check("golden.qcap", AlignmentMode::None, 0, 5);
    outputs.check->report = "r.txt";
    outputs.outputs.file("--save") = "board.qcap";
    outputs.outputs.file("--vcd") = "board.vcd";
    outputs.outputs.stats = true;
    outputs.trim = capture::TrimLimits{0, 0, true};

    // An offset by hand, to the nearest 0.2 us tick.
    CliOptions byHand = options(Command::Compare);
    byHand.check = check("golden.qcap", AlignmentMode::Offset);
    // -12.4 / 0.2 is exactly -62 ticks. -12.3 / 0.2 is -61.5, halfway between two ticks, and must
    // also end at -62.
    byHand.check->settings.alignment.offsetTicks = -62;

    // A dump's signals for channels 1 and 3.
    CliOptions mapped = options(Command::Compare);
    mapped.check = check("sim.vcd");
    // The index is the channel minus 1: "1=tb.dut.pwm" fills entry 0 and "3=leds[2]" entry 2,
    // while channel 2, not named, stays empty. In "--map=3=leds[2]" the first "=" ends the
    // option's name and the second ends the channel. The order of the --map options must not
    // change the result.
    mapped.check->map = {"tb.dut.pwm", "", "leds[2]"};

    // download's reference may be a dump too, --map repeated as compare's.
    CliOptions expectMapped = options(Command::Download);
    expectMapped.check = mapped.check;

    CliOptions expect = options(Command::Download);
    expect.check = check("golden.qcap", AlignmentMode::FirstEdge, 0, 3);
    expect.outputs.file("--save") = "today.qcap";
    // For download, --report belongs to the capture's outputs, even with --expect; for compare the
    // same option fills check->report.
    expect.outputs.file("--report") = "values.txt";

    const std::vector<RunCase> cases{
        {{"compare", "golden.qcap"}, probe},
        {{"compare", "golden.qcap", "--align", "best"}, probe},
        {{"compare", "golden.qcap", "--offset-us", "-12.4"}, byHand},
        {{"compare", "--offset-us=-12.3", "golden.qcap"}, byHand},
        {{"compare", "sim.vcd", "--map", "1=tb.dut.pwm", "--map=3=leds[2]"}, mapped},
        {{"compare", "--map=3=leds[2]", "sim.vcd", "--map", "1=tb.dut.pwm"}, mapped},
        {{"download", "--map", "3=leds[2]", "--expect", "sim.vcd", "--map=1=tb.dut.pwm"},
         expectMapped},
        {{"compare", "--tolerance-us", "20", "--align", "channel", "2", "golden.qcap", "board.qcap",
          "--report", "r.txt", "--csv=-"},
         files},
        {{"compare", "golden.qcap", "board.qcap", "--align=channel", "2", "--report", "r.txt",
          "--csv", "-", "--tolerance-us", "20.0"},
         files},
        {{"compare", "--align", "none", "--tolerance-us", "0.5", "golden.qcap", "--report", "r.txt",
          "--save", "board.qcap", "--vcd", "board.vcd", "--stats", "--adjust"},
         outputs},
        {{"download", "--save", "today.qcap", "--expect", "golden.qcap", "--tolerance-us", "0.3",
          "--align=first", "--report", "values.txt"},
         expect},
    };
    for (const RunCase& c : cases) {
        const cli::ParsedCommandLine parsed = cli::parseCommandLine(c.arguments);
        SCOPED_TRACE(c.arguments.front() + " ... (" + std::to_string(c.arguments.size()) +
                     " arguments)");
        EXPECT_EQ(parsed.outcome, Outcome::Run) << parsed.error;
        EXPECT_EQ(parsed.options, c.expected);
    }
    // The answer depends on the capture file as well as on the command: compare without one has to
    // download, compare with one does not.
    EXPECT_TRUE(cli::talksToProbe(probe));
    EXPECT_FALSE(cli::talksToProbe(files));
    EXPECT_TRUE(cli::talksToProbe(expect));
    EXPECT_FALSE(cli::talksToProbe(options(Command::Show)));
}

TEST(CliOptions, RepeatedDownloads) {
    CliOptions rounds = options(Command::Download);
    // In order: the number of rounds, the interval, and the flags of --reset and --keep-going.
    rounds.repeat = cli::RepeatOptions{5, 250, true, true};
    // Parsing keeps "{n}" as it was typed; the number goes in later, when roundOutputs makes the
    // names of one round.
    rounds.outputs.file("--save") = "run-{n}.qcap";
    rounds.outputs.file("--csv") = "{n}/edges-{n}.csv";
    rounds.outputs.stats = true;

    // One round writes the names as they are; standard output takes every round's text.
    CliOptions one = options(Command::Download);
    // A name without "{n}" is accepted here because a single round cannot overwrite its own file.
    // With "--repeat 2" such a name is refused, as the rules' test shows.
    one.repeat = cli::RepeatOptions{1, 0, false, false};
    one.outputs.file("--save") = "today.qcap";

    CliOptions printed = options(Command::Download);
    printed.repeat = cli::RepeatOptions{3, 0, false, false};
    printed.outputs.file("--report") = "-";
    printed.check = check("golden.qcap");

    const std::vector<RunCase> cases{
        {{"download", "--repeat", "5", "--interval=250", "--reset", "--keep-going", "--save",
          "run-{n}.qcap", "--csv", "{n}/edges-{n}.csv", "--stats"},
         rounds},
        {{"download", "--save", "today.qcap", "--repeat", "1"}, one},
        {{"download", "--repeat=3", "--report", "-", "--expect", "golden.qcap"}, printed},
    };
    for (const RunCase& c : cases) {
        const cli::ParsedCommandLine parsed = cli::parseCommandLine(c.arguments);
        SCOPED_TRACE(c.arguments.size());
        EXPECT_EQ(parsed.outcome, Outcome::Run) << parsed.error;
        EXPECT_EQ(parsed.options, c.expected);
    }

    // What roundFileName replaces is the exact text "{n}", as often as it occurs. "{n" has no
    // closing brace and stays as it is, and in "{{n}}" the inner part is replaced, which leaves
    // "{10}" for round 10. A "-" must come through unchanged, or standard output would turn into a
    // file's name.
    const struct {
        const char* name;
        int round;
        const char* named;
    } names[] = {
        {"run-{n}.qcap", 7, "run-7.qcap"},
        {"{n}/{n}-{n}", 12, "12/12-12"},
        {"{n", 3, "{n"},
        {"{{n}}", 10, "{10}"},
        {"plain", 2, "plain"},
        {"-", 4, "-"},
    };
    for (const auto& n : names) {
        EXPECT_EQ(cli::roundFileName(n.name, n.round), n.named) << n.name;
    }
    // Takes the outputs with their templates and gives a copy for round 2, in which the named
    // files are filled in and the other settings, such as stats, are carried over.
    const cli::DownloadOutputs second = cli::roundOutputs(rounds.outputs, 2);
    EXPECT_EQ(second.file("--save"), "run-2.qcap");
    EXPECT_EQ(second.file("--csv"), "2/edges-2.csv");
    EXPECT_TRUE(second.stats);
}

TEST(CliOptions, MarksOnShowAndDownload) {
    CliOptions shown = options(Command::Show);
    shown.captureFile = "a.qcap";
    shown.outputs.file("--vcd") = "a.vcd";
    // Times are stored in ticks of 0.2 µs: "@20" is 20 / 0.2 = 100 and "@1" is 5. Splitting
    // "M@1@1" at the last "@" leaves the name "M@1" and the time 1.
    shown.marks = {{100, "ISR tardía", ""}, {5, "M@1", ""}};
    CliOptions downloaded = options(Command::Download);
    // Time 0 is a valid mark, and a mark needs no output file to be accepted.
    downloaded.marks = {{0, "fallo", ""}};
    // --mark-failures goes with a check or with rules.
    CliOptions judged = options(Command::Download);
    judged.rules = cli::RulesOptions{"r.toml", "", ""};
    judged.markFailures = true;
    CliOptions checked = options(Command::Check);
    checked.rules = cli::RulesOptions{"r.toml", "", ""};
    checked.captureFile = "a.qcap";
    checked.markFailures = true;
    const std::vector<RunCase> cases{
        // In the order given, a name may hold "@": the time follows the last one.
        {{"show", "a.qcap", "--mark", "ISR tardía@20", "--vcd", "a.vcd", "--mark=M@1@1"}, shown},
        {{"download", "--mark", "fallo@0"}, downloaded},
        {{"download", "--mark-failures", "--rules", "r.toml"}, judged},
        {{"check", "r.toml", "a.qcap", "--mark-failures"}, checked},
    };
    for (const RunCase& c : cases) {
        const cli::ParsedCommandLine parsed = cli::parseCommandLine(c.arguments);
        SCOPED_TRACE(c.arguments.size());
        EXPECT_EQ(parsed.outcome, Outcome::Run) << parsed.error;
        EXPECT_EQ(parsed.options, c.expected);
    }
    // A mark must fall exactly on a tick: 0.1 µs is half of one and is refused, whereas
    // --offset-us rounds to the nearest. An empty value after "=" gets the same message as a
    // missing one. compare knows --mark-failures, so its cases fail on the repetition and on the
    // value, but it does not know --mark.
    const struct {
        std::vector<std::string> arguments;
        const char* errorPart;
    } refused[] = {
        {{"show", "a.qcap", "--mark", "M1@0.1"}, "--mark 'M1@0.1': «0.1» µs no cae en un tick"},
        {{"show", "a.qcap", "--mark"}, "--mark necesita un valor"},
        {{"show", "a.qcap", "--mark="}, "--mark necesita un valor"},
        {{"compare", "a.qcap", "--mark", "M1@1"}, "opción desconocida --mark"},
        {{"version", "--mark", "M1@1"}, "version no admite argumentos"},
        {{"download", "--mark-failures"}, "--mark-failures solo vale con --expect o --rules"},
        {{"show", "a.qcap", "--mark-failures"}, "opción desconocida --mark-failures"},
        {{"compare", "a.qcap", "--mark-failures", "--mark-failures"}, "dos veces"},
        {{"compare", "a.qcap", "--mark-failures=1"}, "--mark-failures no admite valor"},
    };
    // Only a piece of the message is looked for, so its wording around that piece may change
    // without breaking the case.
    for (const auto& c : refused) {
        const cli::ParsedCommandLine parsed = cli::parseCommandLine(c.arguments);
        EXPECT_EQ(parsed.outcome, Outcome::Usage) << c.errorPart;
        EXPECT_NE(parsed.error.find(c.errorPart), std::string::npos) << parsed.error;
    }
}

TEST(CliOptions, TimingRulesCommandLines) {
    // check RULES judges a capture file, or without one a download with download's options.
    CliOptions file = options(Command::Check);
    // In order: the rules file, the rules' report and the JUnit file. check's --report goes to the
    // second of these and not to outputs.file("--report").
    file.rules = cli::RulesOptions{"board.toml", "rules.txt", "rules.xml"};
    file.captureFile = "board.qcap";
    CliOptions probe = options(Command::Check);
    probe.rules = cli::RulesOptions{"board.toml", "", ""};
    // No capture file is given, so check downloads and may take download's options, such as --save
    // and --expect.
    probe.outputs.file("--save") = "board.qcap";
    probe.check = check("golden.qcap");
    probe.json = true;
    // download --rules: --report stays the values report; the JUnit file is one over the
    // rounds, so it needs no round number.
    CliOptions rounds = options(Command::Download);
    // The second entry stays empty because download's --report is the values report, set in
    // outputs below.
    rounds.rules = cli::RulesOptions{"board.toml", "", "ci.xml"};
    rounds.repeat = cli::RepeatOptions{3, 0, false, false};
    rounds.outputs.file("--report") = "values-{n}.txt";
    CliOptions made = options(Command::RulesFrom);
    made.captureFile = "good.qcap";
    CliOptions margin = made;
    // 12.5 as the fraction 25/2, so the comparison does not depend on floating-point rounding.
    // "12.5" and "12.5 %" must both give it.
    margin.margin = rules::Ratio(25, 2);
    // check's --map without --expect names its CAPTURE's signals, a dump's; with --expect, the
    // reference's, as download's.
    CliOptions dump = options(Command::Check);
    dump.rules = cli::RulesOptions{"board.toml", "", ""};
    dump.captureFile = "sim.vcd";
    // The same --map option fills captureMap here and check->map in dumpReference; the presence of
    // --expect decides which.
    dump.captureMap = {"tb.pwm", "", "leds[2]"};
    CliOptions dumpReference = options(Command::Check);
    dumpReference.rules = cli::RulesOptions{"board.toml", "", ""};
    dumpReference.captureFile = "board.qcap";
    dumpReference.check = check("sim.vcd");
    dumpReference.check->map = {"tb.pwm", "", ""};

    const std::vector<RunCase> cases{
        {{"check", "board.toml", "board.qcap", "--report", "rules.txt", "--junit=rules.xml"}, file},
        {{"check", "board.toml", "--save", "board.qcap", "--expect", "golden.qcap", "--json"},
         probe},
        {{"download", "--rules", "board.toml", "--junit", "ci.xml", "--repeat", "3", "--report",
          "values-{n}.txt"},
         rounds},
        {{"rules-from", "good.qcap"}, made},
        {{"rules-from", "--margin", "12.5", "good.qcap"}, margin},
        {{"rules-from", "good.qcap", "--margin=12.5 %"}, margin},
        {{"check", "board.toml", "--map", "1=tb.pwm", "sim.vcd", "--map=3=leds[2]"}, dump},
        {{"check", "board.toml", "board.qcap", "--expect", "sim.vcd", "--map", "1=tb.pwm"},
         dumpReference},
    };
    for (const RunCase& c : cases) {
        const cli::ParsedCommandLine parsed = cli::parseCommandLine(c.arguments);
        SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
        EXPECT_EQ(parsed.outcome, Outcome::Run) << parsed.error;
        EXPECT_EQ(parsed.options, c.expected);
    }
    // check follows the same rule as compare: it talks to the probe when it has no capture file.
    // rules-from works from a file.
    EXPECT_TRUE(cli::talksToProbe(probe));
    EXPECT_FALSE(cli::talksToProbe(file));
    EXPECT_FALSE(cli::talksToProbe(made));

    // Naming an input file, the rules or the capture, as an output is refused, since writing it
    // would destroy what is being read. A margin must lie between 0 and 100, so 101 and -1 fail;
    // "-1" is taken as the option's value and not as an unknown option. Two rounds into a "--save"
    // name without "{n}" are refused because the second would replace the first.
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } refused[] = {
        {{"check"}, "check necesita el fichero de reglas"},
        {{"check", "r.toml", "a.qcap", "b.qcap"}, "argumento inesperado 'b.qcap'"},
        {{"check", "r.toml", "a.qcap", "--repeat", "2"},
         "--repeat solo vale cuando check descarga"},
        {{"check", "r.toml", "--report", "r.toml"}, "el fichero de reglas"},
        {{"check", "r.toml", "--junit", "a.qcap", "a.qcap"}, "el fichero de captura"},
        {{"check", "r.toml", "--rules", "s.toml"}, "opción desconocida --rules"},
        // A download has no dump to map, and a map is no comparison's setting.
        {{"check", "r.toml", "--map", "1=a"}, "solo valen con --expect"},
        {{"check", "r.toml", "a.vcd", "--map", "1=a", "--tolerance-us", "5"},
         "solo valen con --expect"},
        {{"check", "r.toml", "a.vcd", "--map", "1=a", "--map", "1=b"}, "dos veces el canal 1"},
        {{"download", "--junit", "r.xml"}, "--junit solo vale con --rules"},
        {{"download", "--rules", "r.toml", "--rules", "s.toml"}, "dos veces"},
        {{"show", "a.qcap", "--rules", "r.toml"}, "opción desconocida --rules"},
        {{"download", "--rules", "r.toml", "--repeat", "2", "--save", "a.qcap"}, "no lleva {n}"},
        {{"rules-from"}, "rules-from necesita un fichero de captura"},
        {{"rules-from", "a.qcap", "b.qcap"}, "argumento inesperado"},
        {{"rules-from", "a.qcap", "--margin", "101"}, "de 0 a 100, no '101'"},
        {{"rules-from", "a.qcap", "--margin", "-1"}, "no '-1'"},
        {{"rules-from", "a.qcap", "--margin", "5 ms"}, "no '5 ms'"},
        {{"rules-from", "a.qcap", "--json"}, "opción desconocida --json"},
        // The global options go before the command, and the commands' own after it: the
        // rules' commands do not share their places with the global ones.
        {{"check", "r.toml", "--port", "/dev/x"}, "opción desconocida --port"},
        {{"rules-from", "a.qcap", "--timeout", "9"}, "opción desconocida --timeout"},
        {{"--junit", "r.xml", "check", "r.toml"}, "opción desconocida --junit"},
        {{"--margin", "5", "rules-from", "a.qcap"}, "opción desconocida --margin"},
    };
    for (const auto& c : refused) {
        const cli::ParsedCommandLine parsed = cli::parseCommandLine(c.arguments);
        EXPECT_EQ(parsed.outcome, Outcome::Usage) << c.error;
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    }
}

// The other tests build their expected values from a default CliOptions, so a changed default
// could alter both sides of the comparison and go unnoticed. The literal numbers here catch it.
TEST(CliOptions, DefaultsAreTheWindowsTimeOutAndScale) {
    const cli::ParsedCommandLine parsed = cli::parseCommandLine({"download"});
    EXPECT_FALSE(parsed.options.port.has_value());
    EXPECT_EQ(parsed.options.timeoutMs, 5000);
    EXPECT_EQ(parsed.options.replyLimitMs, 60000);
    EXPECT_EQ(parsed.options.outputs.scaleIndex, 9);
    // The scale has a value even when no image is asked for, and must not count as an output.
    EXPECT_FALSE(parsed.options.outputs.any());
    // Not even a start limit of 0: without a trim option the capture is left as it came.
    EXPECT_FALSE(parsed.options.trim.has_value());
}

} // namespace
