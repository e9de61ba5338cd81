#pragma once

// What the command-line tests share: the parsed options' names and an empty command's options.

#include "cli/cli_options.h"

namespace cli_options_test {

using cli::CliOptions;
using cli::Command;
using Outcome = cli::ParsedCommandLine::Outcome;

inline CliOptions options(Command command) {
    CliOptions o;
    o.command = command;
    return o;
}

} // namespace cli_options_test
