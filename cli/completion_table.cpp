#include "cli/completion_table.h"

#include "cli/command_table.h"
#include "cli/option_entries.h"
#include "cli/option_table.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace cli {

namespace {

// The columns of the table as the script has always aligned them; a longer word still gets its
// one space.
constexpr std::size_t kNameWidth = 14;
constexpr std::size_t kValueWidth = 8;

std::string padded(std::string_view word, std::size_t width) {
    std::string text(word);
    if (text.size() < width) {
        text.append(width - text.size(), ' ');
    }
    return text;
}

std::string placeWords(Places places) {
    std::string words = (places & kGlobal) != 0 ? "global" : "";
    for (unsigned bit = 0; bit < 16; ++bit) {
        if ((places & (1U << bit)) == 0) {
            continue;
        }
        const auto rows = commandRows();
        const auto command = std::find_if(rows.begin(), rows.end(), [&](const CommandRow& row) {
            return placeOf(row.command) == (1U << bit);
        });
        if (command != rows.end()) {
            words += (words.empty() ? "" : " ") + std::string(command->name);
        }
    }
    return words;
}

struct CompletedOption {
    std::string_view name;
    ValueKind value;
    Places places;
};

} // namespace

std::string completionOptionLines() {
    std::vector<CompletedOption> options;
    for (const OptionRow& row : optionRows()) {
        const auto found =
            std::find_if(options.begin(), options.end(),
                         [&](const CompletedOption& o) { return o.name == row.name; });
        if (found == options.end()) {
            options.push_back({row.name, row.value, row.places});
        } else {
            found->places |= row.places;
        }
    }
    std::string lines;
    for (const CompletedOption& option : options) {
        // The value and the places each start in their own column, a word too long for its
        // column pushing on by its one space.
        std::string line = padded(option.name, kNameWidth) + " ";
        line =
            padded(line + std::string(valueKindWord(option.value)), kNameWidth + kValueWidth + 1);
        lines += "    \"" + line + " " + placeWords(option.places) + "\"\n";
    }
    return lines;
}

std::string completionScript(const std::string& scriptTemplate) {
    return filledTemplate(scriptTemplate, completionOptionLines());
}

} // namespace cli
