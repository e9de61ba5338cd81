#pragma once

#include "cli/option_table.h"

#include <span>
#include <string_view>
#include <vector>

namespace cli {

// An entry of the usage text and of the manual page: the rows it heads, each "--name VALUE", and
// their lines. A row without lines of its own joins the entry before it ("--trim-start MS,
// --trim-end MS").
struct OptionEntry {
    std::vector<const OptionRow*> rows;
    std::string_view help;
};

// The entries of the rows listed in section (under command, for UnderCommand), in their order.
std::vector<OptionEntry> optionEntries(std::span<const OptionRow> rows, UsagePlace::Section section,
                                       Command command);

// The page a generated list goes into: its template with the one line "@QUONSTREL_CLI_OPTIONS@"
// replaced by lines; empty when the template has no such line.
std::string filledTemplate(const std::string& pageTemplate, const std::string& lines);

} // namespace cli
