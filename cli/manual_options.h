#pragma once

#include "cli/command_table.h"
#include "cli/option_table.h"

#include <span>
#include <string>
#include <string_view>

namespace cli {

// The manual page's list of options, in roff, written from the option table as the usage text
// is: a subsection for the options before the command, one under each command that has its own,
// and one for those after it; in each, an entry per usage entry, its head in bold with the values
// in italics, then its lines, every option they name in bold.
std::string manualOptionEntries(std::span<const OptionRow> rows,
                                std::span<const CommandRow> commands);

// text as roff prints it: "\" as "\e", each "-" as "\-" (so an option is typed and searched as
// it is written), a line that starts with "." or "'" kept from being read as a request. With
// boldOptions, each option named ("--name") in bold.
std::string roffText(std::string_view text, bool boldOptions);

// The manual page: its template with the line "@QUONSTREL_CLI_OPTIONS@" replaced by the option
// table's entries; empty when the template has no such line.
std::string manualPage(const std::string& pageTemplate);

} // namespace cli
