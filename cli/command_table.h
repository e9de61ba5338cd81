#pragma once

#include "cli/cli_options.h"

#include <span>
#include <string_view>

namespace cli {

// One command of quonstrel-cli: its word, and its entry in the usage text, whose options the
// option table lists under it.
struct CommandRow {
    std::string_view name; // "get-config"
    Command command;
    // What follows the program's global options, as the usage text writes it; a line after the
    // first carries its own indentation.
    std::string_view synopsis;
    std::string_view help; // the usage text's lines on it, without their indentation
};

// The commands, in the usage text's order.
std::span<const CommandRow> commandRows();

// The command named word, or null.
const CommandRow* findCommand(std::string_view word);

} // namespace cli
