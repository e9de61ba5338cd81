#include "cli/cli_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cli::CliOptions;
using cli::Command;
using Outcome = cli::ParsedCommandLine::Outcome;
using Export = reports::CaptureExportId;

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
    report.outputs.file(Export::ValuesReport) = "-";

    CliOptions png = options(Command::Download);
    png.outputs.file(Export::Diagram) = "out.png";
    png.outputs.scaleIndex = 16;

    CliOptions stats = options(Command::Download);
    stats.outputs.stats = true;

    CliOptions statsAndReport = stats;
    statsAndReport.outputs.file(Export::ValuesReport) = "r.txt";

    CliOptions both = options(Command::Download);
    both.outputs.file(Export::ValuesReport) = "r.txt";
    both.outputs.file(Export::Diagram) = "-";
    both.outputs.scaleIndex = 0;

    CliOptions exports = options(Command::Download);
    exports.outputs.file(Export::Csv) = "c.csv";
    exports.outputs.file(Export::Vcd) = "-";
    exports.outputs.file(Export::CaptureFile) = "c.qcap";

    CliOptions show = options(Command::Show);
    show.captureFile = "a.qcap";

    CliOptions showOutputs = options(Command::Show);
    showOutputs.captureFile = "./-x.qcap";
    showOutputs.outputs.file(Export::Csv) = "-";
    showOutputs.outputs.file(Export::Diagram) = "p.png";
    showOutputs.outputs.scaleIndex = 3;
    // Milliseconds in, microseconds out; an entry left out is 0.
    CliOptions trimmed = options(Command::Download);
    trimmed.trim = capture::TrimLimits{5000, -2000, true};
    CliOptions adjustOnly = options(Command::Download);
    adjustOnly.trim = capture::TrimLimits{0, 0, true};
    CliOptions endOnly = both;
    endOnly.trim = capture::TrimLimits{0, 10000, false};
    CliOptions startOnly = options(Command::Download);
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
    downloadJson.outputs.stats = true;
    downloadJson.outputs.file(Export::CaptureFile) = "d.qcap";
    CliOptions showJson = show;
    showJson.json = true;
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
    for (const RunCase& c : cases) {
        const cli::ParsedCommandLine parsed = cli::parseCommandLine(c.arguments);
        SCOPED_TRACE(c.arguments.front() + " ... (" + std::to_string(c.arguments.size()) +
                     " arguments)");
        EXPECT_EQ(parsed.outcome, Outcome::Run) << parsed.error;
        EXPECT_EQ(parsed.options, c.expected);
    }
}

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
    probe.check = check("golden.qcap");

    CliOptions files = options(Command::Compare);
    files.captureFile = "board.qcap";
    files.check = check("golden.qcap", AlignmentMode::ChannelEdge, 1, 200);
    files.check->report = "r.txt";
    files.check->csv = "-";

    // compare's --report and --csv are the comparison's; the other outputs are the capture's.
    CliOptions outputs = options(Command::Compare);
    outputs.check = check("golden.qcap", AlignmentMode::None, 0, 5);
    outputs.check->report = "r.txt";
    outputs.outputs.file(Export::CaptureFile) = "board.qcap";
    outputs.outputs.file(Export::Vcd) = "board.vcd";
    outputs.outputs.stats = true;
    outputs.trim = capture::TrimLimits{0, 0, true};

    // An offset by hand, to the nearest 0.2 us tick.
    CliOptions byHand = options(Command::Compare);
    byHand.check = check("golden.qcap", AlignmentMode::Offset);
    byHand.check->settings.alignment.offsetTicks = -62;

    // A dump's signals for channels 1 and 3.
    CliOptions mapped = options(Command::Compare);
    mapped.check = check("sim.vcd");
    mapped.check->map = {"tb.dut.pwm", "", "leds[2]"};

    // download's reference may be a dump too, --map repeated as compare's.
    CliOptions expectMapped = options(Command::Download);
    expectMapped.check = mapped.check;

    CliOptions expect = options(Command::Download);
    expect.check = check("golden.qcap", AlignmentMode::FirstEdge, 0, 3);
    expect.outputs.file(Export::CaptureFile) = "today.qcap";
    expect.outputs.file(Export::ValuesReport) = "values.txt";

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
    EXPECT_TRUE(cli::talksToProbe(probe));
    EXPECT_FALSE(cli::talksToProbe(files));
    EXPECT_TRUE(cli::talksToProbe(expect));
    EXPECT_FALSE(cli::talksToProbe(options(Command::Show)));
}

TEST(CliOptions, RepeatedDownloads) {
    CliOptions rounds = options(Command::Download);
    rounds.repeat = cli::RepeatOptions{5, 250, true, true};
    rounds.outputs.file(Export::CaptureFile) = "run-{n}.qcap";
    rounds.outputs.file(Export::Csv) = "{n}/edges-{n}.csv";
    rounds.outputs.stats = true;

    // One round writes the names as they are; standard output takes every round's text.
    CliOptions one = options(Command::Download);
    one.repeat = cli::RepeatOptions{1, 0, false, false};
    one.outputs.file(Export::CaptureFile) = "today.qcap";

    CliOptions printed = options(Command::Download);
    printed.repeat = cli::RepeatOptions{3, 0, false, false};
    printed.outputs.file(Export::ValuesReport) = "-";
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
    const cli::DownloadOutputs second = cli::roundOutputs(rounds.outputs, 2);
    EXPECT_EQ(second.file(Export::CaptureFile), "run-2.qcap");
    EXPECT_EQ(second.file(Export::Csv), "2/edges-2.csv");
    EXPECT_TRUE(second.stats);
}

TEST(CliOptions, MarksOnShowAndDownload) {
    CliOptions shown = options(Command::Show);
    shown.captureFile = "a.qcap";
    shown.outputs.file(reports::CaptureExportId::Vcd) = "a.vcd";
    shown.marks = {{100, "ISR tardía", ""}, {5, "M@1", ""}};
    CliOptions downloaded = options(Command::Download);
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
    for (const auto& c : refused) {
        const cli::ParsedCommandLine parsed = cli::parseCommandLine(c.arguments);
        EXPECT_EQ(parsed.outcome, Outcome::Usage) << c.errorPart;
        EXPECT_NE(parsed.error.find(c.errorPart), std::string::npos) << parsed.error;
    }
}

TEST(CliOptions, TimingRulesCommandLines) {
    // check RULES judges a capture file, or without one a download with download's options.
    CliOptions file = options(Command::Check);
    file.rules = cli::RulesOptions{"board.toml", "rules.txt", "rules.xml"};
    file.captureFile = "board.qcap";
    CliOptions probe = options(Command::Check);
    probe.rules = cli::RulesOptions{"board.toml", "", ""};
    probe.outputs.file(reports::CaptureExportId::CaptureFile) = "board.qcap";
    probe.check = check("golden.qcap");
    probe.json = true;
    // download --rules: --report stays the values report; the JUnit file is one over the
    // rounds, so it needs no round number.
    CliOptions rounds = options(Command::Download);
    rounds.rules = cli::RulesOptions{"board.toml", "", "ci.xml"};
    rounds.repeat = cli::RepeatOptions{3, 0, false, false};
    rounds.outputs.file(reports::CaptureExportId::ValuesReport) = "values-{n}.txt";
    CliOptions made = options(Command::RulesFrom);
    made.captureFile = "good.qcap";
    CliOptions margin = made;
    margin.margin = rules::Ratio(25, 2);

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
    };
    for (const RunCase& c : cases) {
        const cli::ParsedCommandLine parsed = cli::parseCommandLine(c.arguments);
        SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
        EXPECT_EQ(parsed.outcome, Outcome::Run) << parsed.error;
        EXPECT_EQ(parsed.options, c.expected);
    }
    EXPECT_TRUE(cli::talksToProbe(probe));
    EXPECT_FALSE(cli::talksToProbe(file));
    EXPECT_FALSE(cli::talksToProbe(made));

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

TEST(CliOptions, DefaultsAreTheWindowsTimeOutAndScale) {
    const cli::ParsedCommandLine parsed = cli::parseCommandLine({"download"});
    EXPECT_FALSE(parsed.options.port.has_value());
    EXPECT_EQ(parsed.options.timeoutMs, 5000);
    EXPECT_EQ(parsed.options.replyLimitMs, 60000);
    EXPECT_EQ(parsed.options.outputs.scaleIndex, 9);
    EXPECT_FALSE(parsed.options.outputs.any());
    // Not even a start limit of 0: without a trim option the capture is left as it came.
    EXPECT_FALSE(parsed.options.trim.has_value());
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
        {{}, Outcome::Usage, "ninguna orden"},
        {{"--port", "/dev/x"}, Outcome::Usage, "ninguna orden"},
        {{"connect"}, Outcome::Usage, "'connect'"},
        {{"--baud", "9600", "version"}, Outcome::Usage, "--baud"},
        {{"--port"}, Outcome::Usage, "--port necesita un valor"},
        {{"--port=", "version"}, Outcome::Usage, "--port necesita un valor"},
        {{"--port", "a", "--port", "b", "version"}, Outcome::Usage, "dos veces"},
        {{"--timeout", "0", "version"}, Outcome::Usage, "'0'"},
        {{"--timeout", "-5", "version"}, Outcome::Usage, "'-5'"},
        {{"--timeout", "5s", "version"}, Outcome::Usage, "'5s'"},
        {{"--timeout", "99999999999", "version"}, Outcome::Usage, "--timeout"},
        {{"--reply-limit", "0", "version"},
         Outcome::Usage,
         "--reply-limit necesita un número entero"},
        {{"--reply-limit=1", "--reply-limit=2", "version"}, Outcome::Usage, "dos veces"},
        {{"version", "extra"}, Outcome::Usage, "no admite argumentos"},
        {{"reset", "--port", "x"}, Outcome::Usage, "no admite argumentos"},
        {{"ports", "/dev/ttyS0"}, Outcome::Usage, "ports no admite argumentos"},
        {{"set-config", "1", "2"}, Outcome::Usage, "tres"},
        {{"set-config", "1", "2", "3", "4"}, Outcome::Usage, "tres"},
        {{"set-config", "1", "256", "3"}, Outcome::Usage, "'256'"},
        {{"set-config", "1", "-1", "3"}, Outcome::Usage, "'-1'"},
        {{"set-config", "1", "0x10", "3"}, Outcome::Usage, "'0x10'"},
        {{"download", "extra"}, Outcome::Usage, "'extra'"},
        {{"download", "--report"}, Outcome::Usage, "--report necesita un valor"},
        {{"download", "--report", "a", "--report", "b"}, Outcome::Usage, "dos veces"},
        {{"download", "--scale", "17", "--png", "p"}, Outcome::Usage, "'17'"},
        {{"download", "--scale", "nine"}, Outcome::Usage, "'nine'"},
        {{"download", "--report", "-", "--png", "-"}, Outcome::Usage, "salida estándar"},
        {{"download", "--report", "r", "--png", "r"},
         Outcome::Usage,
         "--report y --png nombran el mismo fichero 'r'"},
        {{"download", "--report", "dir/../r", "--png", "./r"}, Outcome::Usage, "mismo fichero"},
        {{"show", "c.qcap", "--csv", "./c.qcap"}, Outcome::Usage, "fichero de captura que se lee"},
        {{"download", "--adjust=yes"}, Outcome::Usage, "no admite valor"},
        {{"download", "--stats=yes"}, Outcome::Usage, "--stats no admite valor"},
        {{"download", "--stats", "--stats"}, Outcome::Usage, "dos veces"},
        {{"download", "--stats", "--report", "-"}, Outcome::Usage, "salida estándar"},
        {{"download", "--png", "-", "--stats"}, Outcome::Usage, "salida estándar"},
        {{"download", "--adjust", "--adjust"}, Outcome::Usage, "dos veces"},
        {{"download", "--trim-start"}, Outcome::Usage, "--trim-start necesita un valor"},
        {{"download", "--trim-end", "1", "--trim-end", "2"}, Outcome::Usage, "dos veces"},
        // The messages of "Editar Datos"; the start entry is read first.
        {{"download", "--trim-start", "abc", "--trim-end", "x"},
         Outcome::Usage,
         "'abc' is not a valid integer value"},
        {{"download", "--trim-end", "1.5"}, Outcome::Usage, "'1.5' is not a valid integer value"},
        {{"download", "--trim-start", "5 "}, Outcome::Usage, "'5 ' is not a valid integer value"},
        {{"download", "--trim-start", "2147484"},
         Outcome::Usage,
         "Eliminar mS al inicio: '2147484' está fuera del rango admitido, de -2147483 a 2147483 "
         "mS."},
        {{"download", "--trim-end", "-2147484"},
         Outcome::Usage,
         "Eliminar mS al final: '-2147484' está fuera del rango admitido"},
        {{"download", "--zoom", "2"}, Outcome::Usage, "--zoom"},
        {{"show"}, Outcome::Usage, "fichero de captura"},
        {{"show", "--csv", "c.csv"}, Outcome::Usage, "fichero de captura"},
        {{"show", "a.cap", "b.cap"}, Outcome::Usage, "'b.cap'"},
        {{"download", "--csv"}, Outcome::Usage, "--csv necesita un valor"},
        {{"download", "--save", "a", "--save", "b"}, Outcome::Usage, "dos veces"},
        {{"download", "--vcd", "-", "--report", "-"}, Outcome::Usage, "salida estándar"},
        {{"download", "--repeat", "0"}, Outcome::Usage, "--repeat necesita un número de rondas"},
        {{"download", "--repeat", "10001"}, Outcome::Usage, "de 1 a 10000, no '10001'"},
        {{"download", "--repeat", "2", "--repeat", "3"}, Outcome::Usage, "dos veces"},
        {{"download", "--repeat", "2", "--interval", "-1"}, Outcome::Usage, "'-1'"},
        {{"download", "--repeat", "2", "--interval", "86400001"}, Outcome::Usage, "'86400001'"},
        {{"download", "--repeat", "2", "--reset=yes"}, Outcome::Usage, "no admite valor"},
        {{"download", "--repeat", "2", "--keep-going", "--keep-going"},
         Outcome::Usage,
         "dos veces"},
        {{"download", "--interval", "100"}, Outcome::Usage, "solo valen con --repeat"},
        {{"download", "--reset"}, Outcome::Usage, "solo valen con --repeat"},
        {{"download", "--keep-going", "--save", "a"}, Outcome::Usage, "solo valen con --repeat"},
        {{"show", "c.qcap", "--repeat", "2"}, Outcome::Usage, "opción desconocida --repeat"},
        {{"compare", "g.qcap", "--reset"}, Outcome::Usage, "opción desconocida --reset"},
        // Rounds would write over each other.
        {{"download", "--repeat", "2", "--save", "run-{n}.qcap", "--vcd", "run.vcd"},
         Outcome::Usage,
         "--vcd 'run.vcd' no lleva {n}: con --repeat 2 cada ronda escribiría sobre el fichero de "
         "la anterior"},
        {{"download", "--repeat", "3", "--report", "{n}", "--png", "a{n}/../{n}"},
         Outcome::Usage,
         "--report y --png nombran el mismo fichero 'a1/../1'"},
        // Every round's names are checked: round 11 of --save is round 1 of --csv.
        {{"download", "--repeat", "11", "--save", "x{n}", "--csv", "x1{n}"},
         Outcome::Usage,
         "--csv y --save nombran el mismo fichero 'x11'"},
        {{"download", "--repeat", "3", "--save", "golden-{n}.qcap", "--expect", "golden-3.qcap"},
         Outcome::Usage,
         "--save nombra la referencia que se lee ('golden-3.qcap')"},
        {{"show", "a.qcap", "--save", "-", "--csv", "-"}, Outcome::Usage, "salida estándar"},
        {{"show", "a.qcap", "--stats", "--csv", "-"}, Outcome::Usage, "salida estándar"},
        {{"compare"}, Outcome::Usage, "compare necesita el fichero de captura de referencia"},
        {{"compare", "--tolerance-us", "1"}, Outcome::Usage, "de referencia"},
        {{"compare", "a.qcap", "b.qcap", "c.qcap"},
         Outcome::Usage,
         "argumento inesperado 'c.qcap'"},
        {{"compare", "a.qcap", "--help"}, Outcome::Help, ""},
        {{"compare", "a.qcap", "--tolerance-us", "-1"},
         Outcome::Usage,
         "--tolerance-us necesita microsegundos, 0 o más, con un decimal como mucho, no '-1'"},
        {{"compare", "a.qcap", "--tolerance-us", "0.25"}, Outcome::Usage, "no '0.25'"},
        {{"compare", "a.qcap", "--tolerance-us", "20us"}, Outcome::Usage, "no '20us'"},
        {{"compare", "a.qcap", "--tolerance-us"},
         Outcome::Usage,
         "--tolerance-us necesita un valor"},
        {{"compare", "a.qcap", "--align", "last"},
         Outcome::Usage,
         "--align necesita best, none, first o channel N, no 'last'"},
        {{"compare", "a.qcap", "--align", "channel"},
         Outcome::Usage,
         "--align channel necesita el número del canal, 1, 2 o 3"},
        {{"compare", "a.qcap", "--align", "channel", "4"}, Outcome::Usage, "1, 2 o 3, no '4'"},
        {{"compare", "a.qcap", "--align", "channel", "b.qcap"}, Outcome::Usage, "no 'b.qcap'"},
        {{"compare", "a.qcap", "--align", "none", "--align", "first"}, Outcome::Usage, "dos veces"},
        {{"compare", "a.qcap", "--offset-us", "1.25"},
         Outcome::Usage,
         "--offset-us necesita microsegundos con un decimal como mucho, no '1.25'"},
        {{"compare", "a.qcap", "--offset-us", "3", "--align", "none"},
         Outcome::Usage,
         "--offset-us y --align no valen juntos"},
        {{"compare", "a.qcap", "--align", "first", "--offset-us=3"},
         Outcome::Usage,
         "--offset-us y --align no valen juntos"},
        {{"show", "a.qcap", "--offset-us", "1"}, Outcome::Usage, "opción desconocida"},
        {{"compare", "a.vcd", "--map", "4=x"},
         Outcome::Usage,
         "--map necesita CANAL=NOMBRE, con CANAL 1, 2 o 3, no '4=x'"},
        {{"compare", "a.vcd", "--map", "1="}, Outcome::Usage, "no '1='"},
        {{"compare", "a.vcd", "--map", "sig"}, Outcome::Usage, "no 'sig'"},
        {{"compare", "a.vcd", "--map", "1=a", "--map", "1=b"},
         Outcome::Usage,
         "--map da dos veces el canal 1"},
        {{"download", "--map", "1=a"}, Outcome::Usage, "solo valen con --expect"},
        {{"show", "a.qcap", "--map", "1=a"}, Outcome::Usage, "opción desconocida"},
        {{"download", "--offset-us", "1"}, Outcome::Usage, "solo valen con --expect"},
        // Only a repeatable option may be given again.
        {{"compare", "a.qcap", "--offset-us", "1", "--offset-us", "2"},
         Outcome::Usage,
         "--offset-us aparece dos veces"},
        {{"compare", "a.qcap", "--tolerance-us", "1", "--tolerance-us=1"},
         Outcome::Usage,
         "--tolerance-us aparece dos veces"},
        {{"compare", "a.qcap", "--expect", "b.qcap"},
         Outcome::Usage,
         "opción desconocida --expect"},
        {{"show", "a.qcap", "--tolerance-us", "1"}, Outcome::Usage, "opción desconocida"},
        {{"download", "--tolerance-us", "1"}, Outcome::Usage, "solo valen con --expect"},
        {{"download", "--align", "none"}, Outcome::Usage, "solo valen con --expect"},
        {{"download", "--expect"}, Outcome::Usage, "--expect necesita un valor"},
        {{"download", "golden.qcap"}, Outcome::Usage, "'golden.qcap'"},
        // No output may be an input, the reference included, by any name.
        {{"compare", "a.qcap", "b.qcap", "--report", "./a.qcap"},
         Outcome::Usage,
         "--report nombra la referencia que se lee"},
        {{"compare", "a.qcap", "b.qcap", "--csv", "b.qcap"},
         Outcome::Usage,
         "--csv nombra el fichero de captura que se lee"},
        {{"compare", "a.qcap", "--save", "dir/../a.qcap"}, Outcome::Usage, "la referencia"},
        {{"download", "--expect", "a.qcap", "--save", "a.qcap"}, Outcome::Usage, "la referencia"},
        {{"compare", "a.qcap", "--report", "r", "--csv", "r"}, Outcome::Usage, "mismo fichero"},
        {{"compare", "a.qcap", "--report", "-", "--csv", "-"}, Outcome::Usage, "salida estándar"},
        {{"compare", "a.qcap", "--report", "-", "--stats"}, Outcome::Usage, "salida estándar"},
        // Standard output is the JSON document, and --json is for the commands that print.
        {{"show", "a.qcap", "--json", "--csv", "-"}, Outcome::Usage, "--csv no puede ser -"},
        {{"compare", "a.qcap", "--report=-", "--json"}, Outcome::Usage, "--report no puede ser -"},
        {{"download", "--repeat", "2", "--json", "--vcd", "-"},
         Outcome::Usage,
         "--vcd no puede ser -"},
        {{"download", "--json", "--json"}, Outcome::Usage, "--json aparece dos veces"},
        {{"version", "--json=yes"}, Outcome::Usage, "--json no admite valor"},
        {{"version", "--json=Pretty"}, Outcome::Usage, "salvo pretty (--json=pretty)"},
        {{"show", "a.qcap", "--json", "--json=pretty"}, Outcome::Usage, "--json aparece dos veces"},
        {{"reset", "--json"}, Outcome::Usage, "--json no vale con reset"},
        {{"set-config", "1", "2", "3", "--json"}, Outcome::Usage, "--json no vale con set-config"},
        {{"--json", "version"}, Outcome::Usage, "--json va detrás de la orden"},
        {{"version", "--json", "extra"}, Outcome::Usage, "version no admite argumentos"},
        {{"ports", "--json", "--help"}, Outcome::Help, ""},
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

namespace {

TEST(CliOptions, DecodeStacksAndTheirCsv) {
    CliOptions shown = options(Command::Show);
    shown.captureFile = "a.qcap";
    shown.outputs.decode = {"uart:rx=1", "i2c:scl=1:sda=2,eeprom24xx"};
    shown.outputs.decodedCsv = "d.csv";
    const cli::ParsedCommandLine parsed =
        cli::parseCommandLine({"show", "a.qcap", "--decode", "uart:rx=1",
                               "--decode=i2c:scl=1:sda=2,eeprom24xx", "--decoded-csv", "d.csv"});
    ASSERT_EQ(parsed.outcome, Outcome::Run) << parsed.error;
    EXPECT_EQ(parsed.options, shown);
    EXPECT_EQ(cli::outputFiles(parsed.options).back().option, "--decoded-csv");
    EXPECT_EQ(cli::parseCommandLine({"decoders"}).options.command, Command::Decoders);
    EXPECT_FALSE(cli::talksToProbe(options(Command::Decoders)));

    const std::vector<RefusedCase> cases{
        {{"show", "a.qcap", "--decode"}, Outcome::Usage, "--decode necesita un valor"},
        {{"show", "a.qcap", "--decode="}, Outcome::Usage, "--decode necesita un valor"},
        {{"show", "a.qcap", "--decode", "uart:rx"}, Outcome::Usage, "'rx' de uart no tiene"},
        {{"download", "--decode", ",uart"}, Outcome::Usage, "falta el nombre"},
        {{"show", "a.qcap", "--decoded-csv", "d.csv"},
         Outcome::Usage,
         "--decoded-csv solo vale con --decode"},
        {{"show", "a.qcap", "--decode", "uart:rx=1", "--decoded-csv", "d.csv", "--decoded-csv",
          "e.csv"},
         Outcome::Usage,
         "--decoded-csv aparece dos veces"},
        {{"show", "a.qcap", "--decode", "uart:rx=1", "--decoded-csv", "a.qcap"},
         Outcome::Usage,
         "a.qcap"},
        {{"decoders", "uart"}, Outcome::Usage, "decoders no admite argumentos"},
        {{"decoders", "--json"}, Outcome::Usage, "--json no vale con decoders"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const cli::ParsedCommandLine refused = cli::parseCommandLine(c.arguments);
        EXPECT_EQ(refused.outcome, c.outcome);
        EXPECT_NE(refused.error.find(c.errorPart), std::string::npos) << refused.error;
    }
}

} // namespace
