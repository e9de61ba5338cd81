#pragma once

#include "display/scale_table.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cli {

enum class Command { Version, Reset, GetConfig, SetConfig, Download, Show };

// Where a download's results go; an empty name means that output is not asked for. "-" is
// standard output.
struct DownloadOutputs {
    std::string report;
    std::string png;
    int scaleIndex = display::kDefaultScaleIndex;

    bool any() const { return !report.empty() || !png.empty(); }
    // Every output asked for, as (option, file); each file must be a different one.
    std::vector<std::pair<std::string, std::string>> files() const {
        std::vector<std::pair<std::string, std::string>> named;
        for (const auto& [option, file] : {std::pair{"--report", &report}, {"--png", &png}}) {
            if (!file->empty()) {
                named.emplace_back(option, *file);
            }
        }
        return named;
    }
    bool operator==(const DownloadOutputs&) const = default;
};

struct CliOptions {
    std::optional<std::string> port; // none: the settings' device
    int timeoutMs = 5000;            // silence that ends a wait
    int replyLimitMs = 60000;        // the whole wait for one reply
    Command command = Command::Version;
    std::array<std::uint8_t, 3> configBytes{}; // set-config
    DownloadOutputs outputs;

    bool operator==(const CliOptions&) const = default;
};

struct ParsedCommandLine {
    enum class Outcome { Run, Help, Usage, NotAvailable };
    Outcome outcome = Outcome::Usage;
    CliOptions options;
    // Usage and NotAvailable: what was wrong, one line without the program name.
    std::string error;
};

// The arguments after the program name: global options, then the command and its own. Each
// option takes its value as the next argument or after "=" ("--port DEV" or "--port=DEV").
// Options that belong to commands this build does not have yet are recognised, checked like
// the rest, and answered with NotAvailable.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);

} // namespace cli
