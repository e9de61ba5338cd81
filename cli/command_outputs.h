#pragma once

#include "cli/cli_options.h"

#include <string>

namespace cli {

// A file the command needs and lacks, or an option it cannot take: the usage error, empty when
// there is none.
std::string optionsMisfit(Command command, const CliOptions& options);

// An output that would destroy another or an input, under every round of --repeat, or one on
// standard output with --json: the usage error, empty when the outputs stand apart.
std::string outputsClash(const CliOptions& options);

} // namespace cli
