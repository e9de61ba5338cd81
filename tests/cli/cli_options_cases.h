#pragma once

// What the command-line tests share: the parsed options' names and an empty command's options.

#include "cli/cli_options.h"

namespace cli_options_test {

using cli::CliOptions;
using cli::Command;
using Outcome = cli::ParsedCommandLine::Outcome;
// The capture's exports, by their options.
namespace Export {
inline constexpr reports::CaptureExportKey ValuesReport{"--report"};
inline constexpr reports::CaptureExportKey Diagram{"--png"};
inline constexpr reports::CaptureExportKey Csv{"--csv"};
inline constexpr reports::CaptureExportKey Vcd{"--vcd"};
inline constexpr reports::CaptureExportKey CaptureFile{"--save"};
} // namespace Export

inline CliOptions options(Command command) {
    CliOptions o;
    o.command = command;
    return o;
}

} // namespace cli_options_test
