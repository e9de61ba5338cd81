// The option table against everything else that names the options: the usage text written from
// it, and the bash completion and the manual page the build writes from it, which must list the
// same options, the same values and the same places.
#include "cli/cli_options.h"
#include "cli/command_table.h"
#include "cli/completion_table.h"
#include "cli/manual_options.h"
#include "cli/option_table.h"
#include "cli/usage_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using cli::OptionRow;

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string sourceFile(const std::string& path) {
    return fileText(std::string(QUONSTREL_SOURCE_DIR) + "/" + path);
}

// The words of a place as the completion writes them: "global" or the command's.
std::set<std::string> placeWords(cli::Places places) {
    std::set<std::string> words;
    if ((places & cli::kGlobal) != 0) {
        words.insert("global");
    }
    for (const cli::CommandRow& command : cli::commandRows()) {
        if ((places & cli::placeOf(command.command)) != 0) {
            words.insert(std::string(command.name));
        }
    }
    return words;
}

// Each option once: its value's word and every place it goes, over all its rows.
struct Completed {
    std::string value;
    std::set<std::string> places;
    bool operator==(const Completed&) const = default;
};

std::map<std::string, Completed> tableOptions() {
    std::map<std::string, Completed> options;
    for (const OptionRow& row : cli::optionRows()) {
        Completed& option = options[std::string(row.name)];
        option.value = cli::valueKindWord(row.value);
        option.places.merge(placeWords(row.places));
    }
    return options;
}

TEST(OptionTable, RowsAreWhole) {
    std::set<std::pair<std::string, std::string>> placed;
    const OptionRow* previous = nullptr;
    for (const OptionRow& row : cli::optionRows()) {
        SCOPED_TRACE(std::string(row.name));
        // Two rows of one name in one place: the second could never be reached.
        for (const std::string& place : placeWords(row.places)) {
            EXPECT_TRUE(placed.insert({std::string(row.name), place}).second) << place;
        }
        EXPECT_NE(row.places, 0U);
        // The parser asks for help itself; every other row fills a field.
        EXPECT_EQ(row.set == nullptr, row.name == cli::kHelpOption);
        // A row without lines of its own shares the lines of the row before it, in its place.
        if (row.usage.section != cli::UsagePlace::Section::Unlisted && row.help.empty()) {
            ASSERT_NE(previous, nullptr);
            EXPECT_EQ(previous->usage.section, row.usage.section);
            EXPECT_EQ(previous->usage.command, row.usage.command);
        }
        EXPECT_EQ(row.value == cli::ValueKind::None, row.valueName.empty());
        previous = &row;
    }
}

// Each option's entry in the usage text, and the synopsis lines that name the options: the first
// line the global ones, download's every one of its own.
TEST(OptionTable, UsageListsEveryOption) {
    const std::string usage = cli::usageText();
    const std::string firstLine = usage.substr(0, usage.find('\n'));
    const cli::CommandRow* download = cli::findCommand("download");
    ASSERT_NE(download, nullptr);
    for (const OptionRow& row : cli::optionRows()) {
        SCOPED_TRACE(std::string(row.name));
        if (row.usage.section == cli::UsagePlace::Section::Unlisted) {
            continue;
        }
        std::string head(row.name);
        if (!row.valueName.empty()) {
            head += " " + std::string(row.valueName);
        }
        EXPECT_NE(usage.find(head), std::string::npos);
        if ((row.places & cli::kGlobal) != 0) {
            EXPECT_NE(firstLine.find("[" + head + "]"), std::string::npos);
        }
        if ((row.places & cli::placeOf(cli::Command::Download)) != 0 &&
            row.name != cli::kJsonOption) {
            EXPECT_NE(cli::commandSynopsis(*download, cli::optionRows())
                          .find("[" + std::string(row.name)),
                      std::string::npos);
        }
    }
}

// A row that download's synopsis, as written by hand, leaves out is added on a last line of its
// own, once, with its value; one it names, an option of another command, an unlisted one and
// --json are not.
TEST(OptionTable, ASynopsisThatNamesEveryOptionAddsTheRowsItLeavesOut) {
    const cli::CommandRow* download = cli::findCommand("download");
    ASSERT_NE(download, nullptr);
    using cli::UsagePlace;
    const UsagePlace under{UsagePlace::Section::UnderCommand, cli::Command::Download};
    const cli::Places downloadPlace = cli::placeOf(cli::Command::Download);
    const OptionRow rows[] = {
        {"--report", cli::ValueKind::File, downloadPlace, nullptr, under, "FICHERO", "x"},
        {"--edges", cli::ValueKind::File, downloadPlace, nullptr, under, "FICHERO", "x"},
        {"--edges", cli::ValueKind::File, downloadPlace, nullptr, under, "FICHERO", "x"},
        {"--tally", cli::ValueKind::None, downloadPlace, nullptr, under, "", "x"},
        {"--rep", cli::ValueKind::None, downloadPlace, nullptr, under, "", "x"},
        {"--elsewhere", cli::ValueKind::None, cli::placeOf(cli::Command::Show), nullptr, under, "",
         "x"},
        {"--hidden", cli::ValueKind::None, downloadPlace, nullptr, UsagePlace{}, "", ""},
        {"--json", cli::ValueKind::None, downloadPlace, nullptr, under, "", "x"},
    };
    EXPECT_EQ(cli::commandSynopsis(*download, rows),
              std::string(download->synopsis) + "\n           [--edges FICHERO] [--tally] [--rep]");
    const cli::CommandRow* show = cli::findCommand("show");
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(cli::commandSynopsis(*show, rows), show->synopsis);
}

// The completion's table, "--name value places...", read from the file that is installed.
std::map<std::string, Completed> completionOptions() {
    const std::string script = fileText(QUONSTREL_COMPLETION_FILE);
    const std::size_t start = script.find("_quonstrel_cli_options=(");
    const std::size_t end = script.find("\n)", start);
    std::map<std::string, Completed> options;
    if (start == std::string::npos || end == std::string::npos) {
        return options;
    }
    std::istringstream lines(script.substr(start, end - start));
    std::string line;
    std::getline(lines, line); // the array's opening
    while (std::getline(lines, line)) {
        std::istringstream words(
            line.substr(line.find('"') + 1, line.rfind('"') - line.find('"') - 1));
        std::string name;
        Completed option;
        words >> name >> option.value;
        for (std::string place; words >> place;) {
            option.places.insert(place);
        }
        options[name] = option;
    }
    return options;
}

TEST(OptionTable, CompletionKnowsEveryOptionItsValueAndItsPlaces) {
    const std::map<std::string, Completed> completed = completionOptions();
    ASSERT_FALSE(completed.empty()) << "no _quonstrel_cli_options in the completion";
    const std::map<std::string, Completed> table = tableOptions();
    for (const auto& [name, option] : table) {
        const auto found = completed.find(name);
        if (found == completed.end()) {
            ADD_FAILURE() << name << " is not completed";
            continue;
        }
        EXPECT_EQ(found->second.value, option.value) << name;
        EXPECT_EQ(found->second.places, option.places) << name;
    }
    for (const auto& [name, option] : completed) {
        EXPECT_TRUE(table.contains(name)) << name << " is completed but is no option";
    }
}

// The built completion is its template with the table's lines in the place of the one line that
// asks for them, each line in the columns the script has always had, and nothing else changed.
TEST(OptionTable, CompletionIsItsTemplateWithTheTablesLines) {
    const std::string scriptTemplate = sourceFile("packaging/quonstrel-cli.bash-completion.in");
    const std::string marker = "_quonstrel_cli_options=(\n@QUONSTREL_CLI_OPTIONS@\n)\n";
    ASSERT_NE(scriptTemplate.find(marker), std::string::npos);
    const std::string built = fileText(QUONSTREL_COMPLETION_FILE);
    EXPECT_EQ(built, cli::completionScript(scriptTemplate));
    EXPECT_EQ(built.find("@QUONSTREL_CLI_OPTIONS@"), std::string::npos);
    EXPECT_EQ(cli::completionScript("no marker here\n"), "");
    const struct {
        std::string line; // as written, between its quotes
    } cases[] = {
        {"--port         device   global"},
        {"--mark-failures -       download compare check"},
        {"--help         -        global version reset get-config set-config download show "
         "compare ports check rules-from decoders"},
        {"--json         -        version get-config download show compare ports check"},
        {"--decoded-csv  file     download show compare check"},
    };
    const std::string lines = "\n" + cli::completionOptionLines();
    for (const auto& c : cases) {
        EXPECT_NE(lines.find("\n    \"" + c.line + "\"\n"), std::string::npos) << c.line;
    }
}

TEST(OptionTable, ManPageNamesEveryOptionAndNoOther) {
    const std::string page = fileText(QUONSTREL_MANUAL_FILE);
    ASSERT_FALSE(page.empty());
    // roff writes each "-" as "\\-": an option is "\\-\\-" and letters, each further "-" so
    // written. Read by hand: std::regex draws a false warning from GCC 12 in the sanitizer build.
    std::set<std::string> named;
    const std::string dash = "\\-";
    for (std::size_t at = page.find(dash + dash); at != std::string::npos;
         at = page.find(dash + dash, at + 1)) {
        std::string name = "--";
        std::size_t end = at + 2 * dash.size();
        while (end < page.size()) {
            if (std::islower(static_cast<unsigned char>(page[end])) != 0) {
                name += page[end++];
            } else if (page.compare(end, dash.size(), dash) == 0 &&
                       end + dash.size() < page.size() &&
                       std::islower(static_cast<unsigned char>(page[end + dash.size()])) != 0 &&
                       name.size() > 2) {
                name += '-';
                end += dash.size();
            } else {
                break;
            }
        }
        if (name.size() > 2) {
            named.insert(name);
        }
        at = end;
    }
    std::set<std::string> table;
    for (const auto& [name, completed] : tableOptions()) {
        table.insert(name);
    }
    EXPECT_EQ(named, table);
}

// The tags of the entries of the page's OPCIONES section: the line after each ".TP".
std::vector<std::string> optionTags(const std::string& page) {
    const std::size_t start = page.find("\n.SH OPCIONES\n");
    const std::size_t end = page.find("\n.SH ", start + 1);
    std::vector<std::string> tags;
    if (start == std::string::npos || end == std::string::npos) {
        return tags;
    }
    std::istringstream lines(page.substr(start, end - start));
    std::string line;
    while (std::getline(lines, line)) {
        if (line == ".TP" && std::getline(lines, line)) {
            tags.push_back(line);
        }
    }
    return tags;
}

// The built page is its template with the table's entries in the place of the one line that asks
// for them: every option the usage lists heads an entry of OPCIONES, once, in bold, with its value
// in italics, under its command's subsection.
TEST(OptionTable, ManualPageIsItsTemplateWithAnEntryForEveryListedOption) {
    const std::string pageTemplate = sourceFile("packaging/man/quonstrel-cli.1.in");
    ASSERT_NE(pageTemplate.find("\n@QUONSTREL_CLI_OPTIONS@\n"), std::string::npos);
    const std::string built = fileText(QUONSTREL_MANUAL_FILE);
    EXPECT_EQ(built, cli::manualPage(pageTemplate));
    EXPECT_EQ(built.find("@QUONSTREL_CLI_OPTIONS@"), std::string::npos);
    EXPECT_EQ(cli::manualPage("no marker here\n"), "");

    std::map<std::string, int> tagged;
    for (const std::string& tag : optionTags(built)) {
        for (std::size_t at = tag.find("\\fB"); at != std::string::npos;
             at = tag.find("\\fB", at + 1)) {
            std::string name = tag.substr(at + 3, tag.find("\\fR", at) - at - 3);
            for (std::size_t dash = name.find("\\-"); dash != std::string::npos;
                 dash = name.find("\\-", dash)) {
                name.erase(dash, 1);
                ++dash;
            }
            ++tagged[name];
        }
    }
    std::map<std::string, int> listed;
    for (const OptionRow& row : cli::optionRows()) {
        if (row.usage.section != cli::UsagePlace::Section::Unlisted) {
            ++listed[std::string(row.name)];
        }
    }
    EXPECT_EQ(tagged, listed);

    const struct {
        std::string subsection; // the entry follows it, before the next one
        std::string entry;
    } cases[] = {
        {"Antes de la orden", ".TP\n\\fB\\-\\-reply\\-limit\\fR \\fIMS\\fR\nla espera entera"},
        {"Opciones de download", ".TP\n\\fB\\-\\-save\\fR \\fIFICHERO\\fR\nel fichero de captura"},
        {"Opciones de download",
         ".TP\n\\fB\\-\\-trim\\-start\\fR \\fIMS\\fR, \\fB\\-\\-trim\\-end\\fR \\fIMS\\fR, "
         "\\fB\\-\\-adjust\\fR\n"},
        {"Opciones de compare", ".TP\n\\fB\\-\\-report\\fR \\fIFICHERO\\fR\nla comparación entera"},
        {"Opciones de rules\\-from", ".TP\n\\fB\\-\\-margin\\fR \\fIPCT\\fR\n"},
        {"Detrás de la orden", ".TP\n\\fB\\-\\-json\\fR\ndetrás de version"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        const std::size_t subsection = built.find("\n.SS \"" + c.subsection + "\"\n");
        ASSERT_NE(subsection, std::string::npos);
        const std::size_t entry = built.find(c.entry, subsection);
        EXPECT_LT(entry, built.find("\n.SS ", subsection + 1));
    }
}

// What roff would read as a request, an escape or a hyphen is written so the page shows the
// text as it stands; a row without lines joins the entry before it, a command with no options of
// its own has no subsection, and each entry's lines end as a sentence.
TEST(OptionTable, ManualEntriesShowTheirRowsTextAsItStands) {
    using cli::UsagePlace;
    const UsagePlace under{UsagePlace::Section::UnderCommand, cli::Command::RulesFrom};
    const UsagePlace before{UsagePlace::Section::BeforeCommands};
    const OptionRow rows[] = {
        {"--first", cli::ValueKind::Number, cli::kGlobal, nullptr, before, "N",
         "a path like C:\\tmp; see --second-one.\n.qcap or 'quoted' files"},
        {"--second-one", cli::ValueKind::None, cli::kGlobal, nullptr, before, "", ""},
        {"--own", cli::ValueKind::File, cli::placeOf(cli::Command::RulesFrom), nullptr, under,
         "FICHERO", "(with --first) x-y and --no"},
        {"--hidden", cli::ValueKind::None, cli::kGlobal, nullptr, UsagePlace{}, "", ""},
    };
    EXPECT_EQ(cli::manualOptionEntries(rows, cli::commandRows()),
              ".SS \"Antes de la orden\"\n"
              ".TP\n"
              "\\fB\\-\\-first\\fR \\fIN\\fR, \\fB\\-\\-second\\-one\\fR\n"
              "a path like C:\\etmp; see \\fB\\-\\-second\\-one\\fR.\n"
              "\\&.qcap or 'quoted' files.\n"
              ".SS \"Opciones de rules\\-from\"\n"
              ".TP\n"
              "\\fB\\-\\-own\\fR \\fIFICHERO\\fR\n"
              "(with \\fB\\-\\-first\\fR) x\\-y and \\fB\\-\\-no\\fR.\n");
    EXPECT_EQ(cli::roffText("'a\n'b", false), "\\&'a\n\\&'b");
    EXPECT_EQ(cli::roffText("x--y --Z -- --z=1", true),
              "x\\-\\-y \\-\\-Z \\-\\- \\fB\\-\\-z\\fR=1");
}

// The page as man shows it: groff, every warning on, finds nothing to say.
TEST(OptionTable, ManualPageRendersWithoutWarnings) {
    if (std::system("command -v groff > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "groff is not installed (groff-base)";
    }
    const std::string command =
        std::string("groff -k -man -Tutf8 -ww -z ") + QUONSTREL_MANUAL_FILE + " 2>&1";
    FILE* groff = popen(command.c_str(), "r");
    ASSERT_NE(groff, nullptr);
    std::string said;
    char buffer[512];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, groff)) > 0;) {
        said.append(buffer, read);
    }
    EXPECT_EQ(pclose(groff), 0);
    EXPECT_EQ(said, "");
}

// Every export of the capture (reports/capture_exports.h) is an output of download, show and
// compare, and its option fills that export's file; compare's --report and --csv are its own.
TEST(OptionTable, EveryExportIsAnOutputOption) {
    for (const reports::CaptureExport& output : reports::captureExports()) {
        for (const char* command : {"download", "show", "compare"}) {
            const std::string option(output.option);
            SCOPED_TRACE(option + " after " + command);
            std::vector<std::string> arguments{command, option + "=out.file"};
            if (std::string(command) != "download") {
                arguments.insert(arguments.begin() + 1, "in.qcap");
            }
            const cli::ParsedCommandLine parsed = cli::parseCommandLine(arguments);
            ASSERT_EQ(parsed.outcome, cli::ParsedCommandLine::Outcome::Run) << parsed.error;
            const bool comparisonsOwn =
                std::string(command) == "compare" && (option == "--report" || option == "--csv");
            EXPECT_EQ(parsed.options.outputs.file(output), comparisonsOwn ? "" : "out.file");
        }
    }
}

// A repeatable row takes every value it is given; every other option is given once, and the
// decoded CSV is an output under the files' rules: no clash with an input, standard output by
// any of its names, and never standard output beside a JSON document.
TEST(OptionTable, RepeatableRowsTakeEveryValueAndOutputsKeepTheFilesRules) {
    using Outcome = cli::ParsedCommandLine::Outcome;
    const struct {
        std::vector<std::string> arguments;
        Outcome outcome;
        std::string error; // a part of it
    } cases[] = {
        {{"show", "a.qcap", "--decode", "uart:rx=1", "--decode=i2c:scl=1:sda=2"}, Outcome::Run, ""},
        {{"compare", "r.vcd", "c.qcap", "--map", "1=clk", "--map=2=data"}, Outcome::Run, ""},
        {{"compare", "r.vcd", "c.qcap", "--map", "1=clk", "--map", "1=data"},
         Outcome::Usage,
         "--map da dos veces el canal 1"},
        {{"show", "a.qcap", "--decode", "uart:rx=1", "--decoded-csv", "a.csv", "--decoded-csv",
          "b.csv"},
         Outcome::Usage,
         "--decoded-csv aparece dos veces"},
        {{"show", "a.qcap", "--report", "a.txt", "--report", "b.txt"},
         Outcome::Usage,
         "--report aparece dos veces"},
        {{"compare", "r.qcap", "c.qcap", "--offset-us", "1", "--align", "none"},
         Outcome::Usage,
         "--offset-us y --align no valen juntos"},
        {{"download", "--offset-us", "1"}, Outcome::Usage, "solo valen con --expect"},
        {{"show", "a.qcap", "--decoded-csv", "d.csv"}, Outcome::Usage, "solo vale con --decode"},
        {{"show", "a.qcap", "--decode", "uart:rx=1", "--decoded-csv", "a.qcap"},
         Outcome::Usage,
         "a.qcap"},
        {{"show", "a.qcap", "--decode", "uart:rx=1", "--decoded-csv", "/dev/stdout", "--json"},
         Outcome::Usage,
         "--decoded-csv no puede ser -"},
        {{"show", "a.qcap", "--decode", "uart:rx=1", "--decoded-csv", "/dev/stdout", "--csv", "-"},
         Outcome::Usage,
         "-"},
        {{"decoders", "--json"}, Outcome::Usage, "--json no vale con decoders"},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& word : c.arguments) {
            line += word + " ";
        }
        SCOPED_TRACE(line);
        const cli::ParsedCommandLine parsed = cli::parseCommandLine(c.arguments);
        EXPECT_EQ(parsed.outcome, c.outcome) << parsed.error;
        if (c.outcome == Outcome::Run) {
            EXPECT_EQ(parsed.error, "");
        } else {
            EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
        }
    }
    const cli::ParsedCommandLine stacks = cli::parseCommandLine(
        {"show", "a.qcap", "--decode", "uart:rx=1", "--decode=i2c:scl=1:sda=2"});
    EXPECT_EQ(stacks.options.outputs.decode,
              (std::vector<std::string>{"uart:rx=1", "i2c:scl=1:sda=2"}));
    const cli::ParsedCommandLine mapped =
        cli::parseCommandLine({"compare", "r.vcd", "c.qcap", "--map", "1=clk", "--map=2=data"});
    ASSERT_TRUE(mapped.options.check.has_value());
    EXPECT_EQ(mapped.options.check->map, (std::array<std::string, 3>{"clk", "data", ""}));
    // Only options that may stand more than once are repeatable rows.
    for (const OptionRow& row : cli::optionRows()) {
        EXPECT_EQ(row.repeatable,
                  row.name == "--decode" || row.name == "--map" || row.name == "--mark")
            << row.name;
    }
}

} // namespace
