/*
 * Turns the option table into the roff source of the manual page. manualPage hands the rows and
 * commands to manualOptionEntries, which writes one subsection per group of options, and
 * filledTemplate puts the result into the page's template. Each piece of table text goes through
 * roffText exactly once, because a second pass would escape the backslashes of the first.
 */
#include "cli/manual_options.h"

#include "cli/option_entries.h"

namespace cli {

namespace {

bool isOptionLetter(char c) {
    return (c >= 'a' && c <= 'z') || c == '-';
}

// An option's name starts at: "--" and a letter, at the start of a word.
bool optionStartsAt(std::string_view text, std::size_t at) {
    const bool wordStart = at == 0 || text[at - 1] == ' ' || text[at - 1] == '\n' ||
                           text[at - 1] == '(' || text[at - 1] == '"';
    // The length test comes before text[at + 2] is read; asking for a letter there keeps a bare
    // "--" in prose from turning bold.
    return wordStart && text.substr(at, 2) == "--" && at + 2 < text.size() && text[at + 2] >= 'a' &&
           text[at + 2] <= 'z';
}

std::string entryHead(const OptionEntry& entry) {
    std::string head;
    for (const OptionRow* row : entry.rows) {
        if (!head.empty()) {
            head += ", ";
        }
        // The whole name is set in bold here, so roffText is told not to add its own.
        head += "\\fB" + roffText(row->name, false) + "\\fR";
        if (!row->valueName.empty()) {
            head += " \\fI" + roffText(row->valueName, false) + "\\fR";
        }
    }
    return head;
}

std::string subsection(std::string_view title, const std::vector<OptionEntry>& entries) {
    // A command without options of its own gets no heading.
    if (entries.empty()) {
        return {};
    }
    std::string text = ".SS \"" + roffText(title, false) + "\"\n";
    for (const OptionEntry& entry : entries) {
        std::string help = roffText(entry.help, true);
        if (!help.ends_with('.')) {
            help += '.';
        }
        text += ".TP\n" + entryHead(entry) + "\n" + help + "\n";
    }
    return text;
}

} // namespace

std::string roffText(std::string_view text, bool boldOptions) {
    std::string roff;
    bool inOption = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        // Closed before c is written: in "--json=pretty" the bold ends ahead of the "=".
        if (inOption && !isOptionLetter(c)) {
            roff += "\\fR";
            inOption = false;
        }
        if ((at == 0 || text[at - 1] == '\n') && (c == '.' || c == '\'')) {
            roff += "\\&";
        }
        if (boldOptions && !inOption && optionStartsAt(text, at)) {
            roff += "\\fB";
            inOption = true;
        }
        if (c == '\\') {
            roff += "\\e";
        } else if (c == '-') {
            roff += "\\-";
        } else {
            roff += c;
        }
    }
    // A text that ends in an option would otherwise leave bold on for the period subsection adds.
    if (inOption) {
        roff += "\\fR";
    }
    return roff;
}

std::string manualOptionEntries(std::span<const OptionRow> rows,
                                std::span<const CommandRow> commands) {
    using Section = UsagePlace::Section;
    // The empty Command is not looked at outside UnderCommand.
    std::string text =
        subsection("Antes de la orden", optionEntries(rows, Section::BeforeCommands, {}));
    for (const CommandRow& command : commands) {
        text += subsection("Opciones de " + std::string(command.name),
                           optionEntries(rows, Section::UnderCommand, command.command));
    }
    return text + subsection("Detrás de la orden", optionEntries(rows, Section::AfterCommands, {}));
}

std::string manualPage(const std::string& pageTemplate) {
    return filledTemplate(pageTemplate, manualOptionEntries(optionRows(), commandRows()));
}

} // namespace cli
