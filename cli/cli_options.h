#pragma once

#include "capture/capture_marks.h"
#include "capture/trim.h"
#include "cli/command_files.h"
#include "compare/comparison.h"
#include "display/scale_table.h"
#include "reports/capture_exports.h"
#include "rules/ratio.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cli {

enum class Command {
    Version,
    Reset,
    GetConfig,
    SetConfig,
    Download,
    Show,
    Compare,
    Ports,
    Check,
    RulesFrom,
    Decoders
};

// Where a capture's results go: the file of each export of reports::captureExports(), by its
// row; an empty name means that output is not asked for. "-" is standard output. The statistics
// always go to standard output.
struct DownloadOutputs {
    std::array<std::string, reports::kCaptureExports.size()> files{};
    // --decode: each a stack of protocol decoders in sigrok-cli's -P form, decoded in the order
    // given; their annotations go into the report, the JSON document and --decoded-csv.
    std::vector<std::string> decode;
    std::string decodedCsv;
    int scaleIndex = display::kDefaultScaleIndex;
    bool stats = false;

    std::string& file(reports::CaptureExportKey key) { return files[key.place()]; }
    const std::string& file(reports::CaptureExportKey key) const { return files[key.place()]; }
    std::string& file(const reports::CaptureExport& row) {
        return files[reports::exportPlace(row)];
    }
    const std::string& file(const reports::CaptureExport& row) const {
        return files[reports::exportPlace(row)];
    }
    bool any() const {
        return stats || !decodedCsv.empty() ||
               std::any_of(files.begin(), files.end(),
                           [](const std::string& name) { return !name.empty(); });
    }
    bool operator==(const DownloadOutputs&) const = default;
};

// A capture checked against a reference capture: compare, and download --expect.
struct CheckOptions {
    std::string reference; // the reference: a capture file or a Value Change Dump
    compare::ComparisonSettings settings;
    // --map: the signal of a dump that plays each channel, empty where none is given.
    std::array<std::string, capture::kChannelCount> map;
    // compare's own outputs: the whole comparison report and the CSV of its differences.
    std::string report;
    std::string csv;

    bool operator==(const CheckOptions&) const = default;
};

// A capture judged against timing rules: check, and download --rules.
struct RulesOptions {
    std::string file;   // the rules file
    std::string report; // check's --report: every verdict and every violation
    std::string junit;  // the verdicts as JUnit XML, every round's in one file

    bool operator==(const RulesOptions&) const = default;
};

// rules-from's margin when none is given, in percent.
inline constexpr int kDefaultRulesMargin = 5;

// download --repeat: several captures on one open port, each a round of its own.
struct RepeatOptions {
    int rounds = 1;
    int intervalMs = 0;     // waited in each round before its download; the probe records
    bool reset = false;     // each round starts with "R", the probe's table cleared
    bool keepGoing = false; // a round that fails does not end the command

    bool operator==(const RepeatOptions&) const = default;
};
inline constexpr int kMaxRounds = 10000;
inline constexpr int kMaxIntervalMs = 24 * 60 * 60 * 1000;

// What an output name under --repeat holds where the round's number (from 1) goes.
inline constexpr char kRoundPlaceholder[] = "{n}";

// name with every kRoundPlaceholder replaced by round; "-" stays standard output.
std::string roundFileName(const std::string& name, int round);
// Every output file of outputs named for round.
DownloadOutputs roundOutputs(DownloadOutputs outputs, int round);

struct CliOptions {
    std::optional<std::string> port; // none: the settings' device
    int timeoutMs = 5000;            // silence that ends a wait
    int replyLimitMs = 60000;        // the whole wait for one reply
    Command command = Command::Version;
    std::array<std::uint8_t, 3> configBytes{}; // set-config
    std::string captureFile;                   // show; compare's capture (none: download)
    // check's --map without --expect: the signal of its CAPTURE, a dump, that plays each
    // channel; empty where none is given.
    std::array<std::string, capture::kChannelCount> captureMap;
    DownloadOutputs outputs;
    std::optional<CheckOptions> check;   // compare, download --expect
    std::optional<RepeatOptions> repeat; // download --repeat
    // Commands that produce a capture trim it so before writing anything, when asked to.
    std::optional<capture::TrimLimits> trim;
    std::optional<RulesOptions> rules;        // check, download --rules
    rules::Ratio margin{kDefaultRulesMargin}; // rules-from --margin, in percent
    // download and show: --mark NAME@TIME_US, in the order given, put into every output.
    capture::CaptureMarks marks;
    // --mark-failures (compare, check, download --expect or --rules): the first difference and
    // each failed rule's first violation, when there are any, go into the outputs as marks too.
    bool markFailures = false;
    // --json: standard output carries one JSON document of the command's facts instead of text.
    bool json = false;
    // --json=pretty: the document indented even when standard output is not a terminal.
    bool jsonPretty = false;

    bool operator==(const CliOptions&) const = default;
};

struct ParsedCommandLine {
    enum class Outcome { Run, Help, Usage };
    Outcome outcome = Outcome::Usage;
    CliOptions options;
    // Usage: what was wrong, one line without the program name.
    std::string error;
};

// The command's word on the command line: "version", "get-config"...
std::string_view commandName(Command command);

// Whether the command takes --json: every command that prints facts (all but reset,
// set-config and decoders).
bool takesJson(Command command);

// Every file the command line names for writing, the option that names it first: the capture's
// outputs, then the check's (compare's --report and --csv). "-" is standard output.
std::vector<NamedFile> outputFiles(const CliOptions& options);

// Every file the command reads: the capture file, the check's reference, then the rules file.
std::vector<NamedFile> inputFiles(const CliOptions& options);

// The files of one round of download --repeat: outputFiles with {n} replaced by round, but for
// the one file written for all rounds at the end (--junit).
std::vector<NamedFile> roundOutputFiles(const CliOptions& options, int round);
// That file of all rounds, if named.
std::vector<NamedFile> onceOutputFiles(const CliOptions& options);

// Whether the command talks to the probe (else it reads files, or lists the ports).
bool talksToProbe(const CliOptions& options);

// The arguments after the program name: global options, then the command and its own. Each
// option takes its value as the next argument or after "=" ("--port DEV" or "--port=DEV").
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);

} // namespace cli
