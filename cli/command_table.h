#pragma once

#include "cli/cli_options.h"
#include "cli/option_table.h"

#include <span>
#include <string>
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
    // The synopsis names every option the command takes: one that its text leaves out is added
    // by commandSynopsis on a line of its own at the end.
    bool namesEveryOption = false;
};

// The commands, in the usage text's order.
std::span<const CommandRow> commandRows();

// The synopsis as the usage text writes it: the row's, and, when the row names every option, a
// last line with each listed option of rows that takes command's place which the text does not
// name ("[--edges FICHERO]"); --json is said apart.
std::string commandSynopsis(const CommandRow& command, std::span<const OptionRow> options);

// The command named word, or null.
const CommandRow* findCommand(std::string_view word);

} // namespace cli
