/*
 * Groups the option table's rows into the entries of one usage section, and puts generated text
 * into a page template.
 */
#include "cli/option_entries.h"

namespace cli {

std::vector<OptionEntry> optionEntries(std::span<const OptionRow> rows, UsagePlace::Section section,
                                       Command command) {
    std::vector<OptionEntry> entries;
    for (const OptionRow& row : rows) {
        if (row.usage.section != section ||
            (section == UsagePlace::Section::UnderCommand && row.usage.command != command)) {
            continue;
        }
        // The first row of a section starts an entry even without help, as there is none to join.
        if (row.help.empty() && !entries.empty()) {
            entries.back().rows.push_back(&row);
        } else {
            entries.push_back({{&row}, row.help});
        }
    }
    // The entries point into rows, which has to outlive them.
    return entries;
}

std::string filledTemplate(const std::string& pageTemplate, const std::string& lines) {
    // The newline is replaced too, so lines has to bring its own.
    constexpr std::string_view kPlaceholder = "@QUONSTREL_CLI_OPTIONS@\n";
    const std::size_t at = pageTemplate.find(kPlaceholder);
    if (at == std::string::npos) {
        return {};
    }
    std::string page = pageTemplate;
    page.replace(at, kPlaceholder.size(), lines);
    return page;
}

} // namespace cli
