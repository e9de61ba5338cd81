/*
 * Turns the argument list into a ParsedCommandLine and answers questions about the parsed options:
 * their input and output files, the names per round and whether they need the probe. Parser reads
 * the global options, then the command word, then that command's arguments; option rows store
 * their values through m_fill, and m_seen is shared by these stages to refuse repeats. A parse
 * method returns false once the outcome is an error or help, and its caller stops there. Rules
 * that need the whole command line, such as rounds, file clashes and trim limits, run after the
 * last argument is read.
 */
#include "cli/cli_options.h"

#include "capture/trim_entry.h"
#include "cli/command_files.h"
#include "cli/command_outputs.h"
#include "cli/command_table.h"
#include "cli/option_fill.h"
#include "cli/option_table.h"
#include "text/argument_reader.h"
#include "text/integers.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string_view>

namespace cli {

namespace {

constexpr std::string_view kStandardOutput = "-";

// The JUnit file of timing rules holds every round, written once at the end.
constexpr std::string_view kJunit = "--junit";

// Reads the command line left to right; each option is found in the option table, which fills
// its field.
class Parser {
public:
    explicit Parser(const std::vector<std::string>& arguments) : m_arguments(arguments) {}

    ParsedCommandLine parse() {
        if (parseGlobals()) {
            parseCommand();
        }
        return m_result;
    }

private:
    // Always returns false, so a caller can record the message and leave in one statement, as in
    // "return error.empty() || fail(error)".
    bool fail(const std::string& message) {
        m_result.outcome = ParsedCommandLine::Outcome::Usage;
        m_result.error = message;
        return false;
    }

    // Also returns false, to stop the parse, though it is no error; the message is cleared.
    bool help() {
        m_result.outcome = ParsedCommandLine::Outcome::Help;
        m_result.error.clear();
        return false;
    }

    // A lone "-" has size 1 and so counts as a plain argument.
    static bool isOption(const std::string& arg) { return arg.size() > 1 && arg.front() == '-'; }
    static bool isHelp(const std::string& name) { return name == kHelpOption || name == "-h"; }
    // With no '=' find gives npos and substr returns the whole argument; "--json=pretty" gives
    // "--json".
    static std::string optionName(const std::string& arg) { return arg.substr(0, arg.find('=')); }

    // The value of "--name=value" or "--name value"; each option may be given once, unless
    // repeatable.
    bool optionValue(const std::string& arg, std::string& value, bool repeatable = false) {
        const text::ArgumentReader::Option option = text::ArgumentReader::split(arg);
        const std::optional<std::string> given = m_arguments.valueOf(option);
        // An empty value is refused like a missing one, since an empty string in the options
        // stands for "not given".
        if (!given || given->empty()) {
            return fail(option.name + " necesita un valor");
        }
        // insert reports false for a name already in the set; a repeatable option is not entered
        // at all.
        if (!repeatable && !m_seen.insert(option.name).second) {
            return fail(option.name + " aparece dos veces");
        }
        value = *given;
        return true;
    }

    // The option of row, given as arg: once unless the row is repeatable, with its value when it
    // takes one.
    bool applyOption(const OptionRow& row, const std::string& arg, const std::string& name) {
        std::string value;
        if (row.value == ValueKind::None) {
            if (arg != name) {
                return fail(name + " no admite valor");
            }
            if (!m_seen.insert(name).second) {
                return fail(name + " aparece dos veces");
            }
        } else if (!optionValue(arg, value, row.repeatable)) {
            return false;
        }
        // The row's setter does the storing and its own checks of the value; a flag's setter gets
        // an empty one.
        const std::string error = row.set(m_fill, value);
        return error.empty() || fail(error);
    }

    bool parseGlobals() {
        while (!m_arguments.atEnd() && isOption(m_arguments.peek())) {
            const std::string arg = m_arguments.next();
            const std::string name = optionName(arg);
            if (isHelp(name)) {
                return help();
            }
            // Caught before the table is searched, so that the message can say where the option
            // belongs.
            if (name == kJsonOption) {
                return fail("--json va detrás de la orden: quonstrel-cli ORDEN --json");
            }
            const OptionRow* row = findOption(name, kGlobal);
            if (row == nullptr) {
                return fail("opción desconocida " + name);
            }
            if (!applyOption(*row, arg, name)) {
                return false;
            }
        }
        return true;
    }

    bool parseCommand() {
        if (m_arguments.atEnd()) {
            return fail("no se ha dado ninguna orden");
        }
        const std::string word = m_arguments.next();
        const CommandRow* found = findCommand(word);
        if (found == nullptr) {
            return fail("orden desconocida '" + word + "'");
        }
        m_result.options.command = found->command;
        // Set before the command's arguments are read; fail or help replaces it when one of them
        // stops the parse.
        m_result.outcome = ParsedCommandLine::Outcome::Run;
        switch (found->command) {
        case Command::Version:
        case Command::Reset:
        case Command::GetConfig:
        case Command::Ports:
        case Command::Decoders:
            return parseNothingMore(word);
        case Command::SetConfig:
            return parseSetConfig();
        case Command::Download:
        case Command::Show:
        case Command::Compare:
        case Command::Check:
            return parseOutputs(found->command);
        case Command::RulesFrom:
            return parseRulesFrom();
        }
        return true;
    }

    bool parseNothingMore(const std::string& command) {
        bool others = false;
        // The loop goes on after a stray argument so that a later --help still wins over the
        // error.
        while (!m_arguments.atEnd()) {
            const std::string arg = m_arguments.next();
            const std::string name = optionName(arg);
            if (isHelp(name)) {
                return help();
            }
            // After a stray argument --json is no longer examined: the command fails anyway, with
            // the message about arguments.
            if (name == kJsonOption && !others) {
                if (!jsonFlag(arg)) {
                    return false;
                }
                continue;
            }
            others = true;
        }
        return !others || fail(command + " no admite argumentos");
    }

    // --json, a flag given once, on the commands that print facts.
    bool jsonFlag(const std::string& arg) {
        const Command command = m_result.options.command;
        if (!takesJson(command)) {
            return fail("--json no vale con " + std::string(commandName(command)) +
                        ", que no escribe nada que leer");
        }
        const bool pretty = arg == std::string(kJsonOption) + "=pretty";
        if (arg != kJsonOption && !pretty) {
            return fail("--json no admite valor salvo pretty (--json=pretty)");
        }
        // The bare name is entered, so "--json --json=pretty" counts as a repeat.
        if (!m_seen.insert(std::string(kJsonOption)).second) {
            return fail("--json aparece dos veces");
        }
        m_result.options.json = true;
        m_result.options.jsonPretty = pretty;
        return true;
    }

    bool parseSetConfig() {
        std::vector<std::string> values;
        while (!m_arguments.atEnd()) {
            const std::string arg = m_arguments.next();
            if (optionName(arg) == kHelpOption) {
                return help();
            }
            if (optionName(arg) == kJsonOption) {
                return jsonFlag(arg);
            }
            values.push_back(arg);
        }
        if (values.size() != m_result.options.configBytes.size()) {
            return fail("set-config necesita tres bytes de opciones, B1 B2 B3");
        }
        for (std::size_t n = 0; n < values.size(); ++n) {
            const auto byte = text::argumentInteger(values[n], 0, 255);
            if (!byte) {
                return fail("set-config: '" + values[n] + "' no es un número de 0 a 255");
            }
            // The range test above makes the narrowing lossless: 255 is the largest value that
            // gets here.
            m_result.options.configBytes[n] = static_cast<std::uint8_t>(*byte);
        }
        return true;
    }

    // An argument that is no option: show's capture file, compare's reference then capture.
    bool takeArgument(Command command, const std::string& arg) {
        CliOptions& options = m_result.options;
        // Fields fill in order as each is found empty: for compare the first argument becomes the
        // reference, the second the capture, and a third is refused. check and rules are
        // dereferenced here, so parseOutputs has to create them before it reads the arguments.
        if (command == Command::Compare && options.check->reference.empty()) {
            options.check->reference = arg;
        } else if (command == Command::Check && options.rules->file.empty()) {
            options.rules->file = arg;
        } else if (command != Command::Download && options.captureFile.empty()) {
            options.captureFile = arg;
        } else {
            return fail("argumento inesperado '" + arg + "'");
        }
        return true;
    }

    // A command's arguments to their end: its options as its rows in the table say (and --json
    // where withJson), the rest to takePositional; false, the outcome set, at an error or --help.
    bool readArguments(Command command, bool withJson,
                       const std::function<bool(const std::string&)>& takePositional) {
        while (!m_arguments.atEnd()) {
            const std::string arg = m_arguments.next();
            const std::string name = optionName(arg);
            if (isHelp(name)) {
                return help();
            }
            if (!isOption(arg)) {
                if (!takePositional(arg)) {
                    return false;
                }
                continue;
            }
            if (withJson && name == kJsonOption) {
                if (!jsonFlag(arg)) {
                    return false;
                }
                continue;
            }
            const OptionRow* row = findOption(name, placeOf(command));
            if (row == nullptr) {
                return fail("opción desconocida " + name);
            }
            if (!applyOption(*row, arg, name)) {
                return false;
            }
        }
        return true;
    }

    // rules-from CAPTURE [--margin PCT].
    bool parseRulesFrom() {
        CliOptions& options = m_result.options;
        const auto capture = [&](const std::string& arg) {
            if (!options.captureFile.empty()) {
                return fail("argumento inesperado '" + arg + "'");
            }
            options.captureFile = arg;
            return true;
        };
        // Whether a capture was named can be told only once the arguments have been read to their
        // end without error.
        return readArguments(Command::RulesFrom, false, capture) &&
               (!options.captureFile.empty() || fail("rules-from necesita un fichero de captura"));
    }

    // The round options go with --repeat, and give the command its rounds.
    bool roundsAsked() {
        // The round options are collected in m_fill.repeat and copied only when --repeat was
        // given. Without it, a value that differs from the defaults shows that one of them was
        // used.
        if (m_fill.repeatGiven) {
            m_result.options.repeat = m_fill.repeat;
        } else if (m_fill.repeat != RepeatOptions{}) {
            return fail("--interval, --reset y --keep-going solo valen con --repeat");
        }
        return true;
    }

    // The output, trim and check options of download, show and compare, and their files.
    bool parseOutputs(Command command) {
        CliOptions& options = m_result.options;
        // compare needs a check and check needs rules whatever options follow, so they are created
        // before readArguments, whose callback writes the file names into them.
        if (command == Command::Compare) {
            options.check.emplace();
        }
        if (command == Command::Check) {
            options.rules.emplace();
        }
        if (!readArguments(command, true,
                           [&](const std::string& arg) { return takeArgument(command, arg); })) {
            return false;
        }
        // Comes before filesApart: when it drops the check, the reference is no longer among the
        // inputs that inputFiles lists.
        mapOfTheCapture(command);
        if (!roundsAsked() || !filesApart(command)) {
            return false;
        }
        // Without a trim option options.trim stays unset, which differs from a trim with limits of
        // 0.
        if (!m_fill.trimmed) {
            return true;
        }
        // The entries read as "Editar Datos" reads them, with its messages.
        const capture::TrimEntries trim =
            capture::trimLimitsFromEntries(m_fill.trimStart, m_fill.trimEnd, m_fill.adjust);
        if (!trim.limits) {
            return fail(trim.error);
        }
        options.trim = trim.limits;
        return true;
    }

    // check's --map with a CAPTURE and no --expect names the signals of that capture, a dump:
    // it is no option of a check against a reference.
    void mapOfTheCapture(Command command) {
        CliOptions& options = m_result.options;
        if (command != Command::Check || options.captureFile.empty() || !options.check ||
            !options.check->reference.empty()) {
            return;
        }
        // Comparing with a check that holds nothing but the map shows whether other check settings
        // were changed. With --map 1=SCL alone the two are equal, the map moves to captureMap and
        // the check goes; with a tolerance other than the default they differ and the check stays.
        CheckOptions mapOnly;
        mapOnly.map = options.check->map;
        if (*options.check == mapOnly) {
            options.captureMap = mapOnly.map;
            options.check.reset();
        }
    }

    // An output named by a name of the file or pipe standard output is on (/dev/stdout) is
    // standard output, under every rule of "-".
    void standardOutputAsDash() {
        CliOptions& options = m_result.options;
        // Pointers, so that the loop at the end rewrites the option strings in place.
        std::vector<std::string*> names;
        for (std::string& file : options.outputs.files) {
            names.push_back(&file);
        }
        names.push_back(&options.outputs.decodedCsv);
        if (options.check) {
            names.push_back(&options.check->report);
            names.push_back(&options.check->csv);
        }
        if (options.rules) {
            names.push_back(&options.rules->report);
            names.push_back(&options.rules->junit);
        }
        for (std::string* name : names) {
            // An empty name means the output was not asked for, and it stays empty.
            if (!name->empty() && namesStandardOutput(*name)) {
                *name = kStandardOutput;
            }
        }
    }

    // Every file the command needs is named, and none of its outputs destroys another or an
    // input.
    bool filesApart(Command command) {
        // Has to run first, so that both checks below see one spelling of standard output, whether
        // it was given as "-" or by a name such as /dev/stdout.
        standardOutputAsDash();
        const std::string misfit = optionsMisfit(command, m_result.options);
        if (!misfit.empty()) {
            return fail(misfit);
        }
        const std::string clash = outputsClash(m_result.options);
        return clash.empty() || fail(clash);
    }

    text::ArgumentReader m_arguments;
    std::set<std::string> m_seen;
    ParsedCommandLine m_result;
    // Built from m_result and m_arguments, so it must stay declared after them: members are
    // initialised in order of declaration.
    OptionFill m_fill{m_result.options, m_arguments};
};

} // namespace

// Puts the round's number in place of each placeholder. The search resumes after the placeholder
// just replaced and reads only the original name, so inserted digits are not searched again. For
// round 3, a name made of "a", the placeholder and "b" becomes "a3b"; one with no placeholder
// comes back unchanged.
std::string roundFileName(const std::string& name, int round) {
    const std::string number = std::to_string(round);
    const std::string_view placeholder = kRoundPlaceholder;
    std::string named;
    std::size_t from = 0;
    for (std::size_t at = name.find(placeholder); at != std::string::npos;
         at = name.find(placeholder, from)) {
        named.append(name, from, at - from);
        named += number;
        from = at + placeholder.size();
    }
    named.append(name, from);
    return named;
}

// Works on its own copy, so the caller's names keep their placeholders for the following rounds.
DownloadOutputs roundOutputs(DownloadOutputs outputs, int round) {
    for (std::string& file : outputs.files) {
        file = roundFileName(file, round);
    }
    return outputs;
}

// Every Command needs a row in commandRows(), because the search result is used as found.
std::string_view commandName(Command command) {
    const auto rows = commandRows();
    const auto found = std::find_if(rows.begin(), rows.end(), [command](const CommandRow& row) {
        return row.command == command;
    });
    return found->name;
}

// Lists the outputs asked for, an empty name being one that was not. Each goes with the option
// that gave it, which the split by rounds below relies on.
std::vector<NamedFile> outputFiles(const CliOptions& options) {
    std::vector<NamedFile> named;
    for (const reports::CaptureExport& output : reports::captureExports()) {
        const std::string& file = options.outputs.file(output);
        if (!file.empty()) {
            named.push_back({std::string(output.option), file});
        }
    }
    if (!options.outputs.decodedCsv.empty()) {
        named.push_back({"--decoded-csv", options.outputs.decodedCsv});
    }
    if (options.check) {
        for (const auto& [option, file] : {std::pair{"--report", options.check->report},
                                           std::pair{"--csv", options.check->csv}}) {
            if (!file.empty()) {
                named.push_back({option, file});
            }
        }
    }
    if (options.rules) {
        for (const auto& [option, file] : {std::pair{"--report", options.rules->report},
                                           std::pair{"--junit", options.rules->junit}}) {
            if (!file.empty()) {
                named.push_back({option, file});
            }
        }
    }
    return named;
}

// The reference and the rules file are listed whenever the check or the rules exist, even while
// their names are empty.
std::vector<NamedFile> inputFiles(const CliOptions& options) {
    std::vector<NamedFile> inputs;
    if (!options.captureFile.empty()) {
        inputs.push_back({"el fichero de captura", options.captureFile});
    }
    if (options.check) {
        inputs.push_back({"la referencia", options.check->reference});
    }
    if (options.rules) {
        inputs.push_back({"el fichero de reglas", options.rules->file});
    }
    return inputs;
}

// The JUnit file is taken out here and listed by onceOutputFiles instead, with its name as typed;
// between them the two functions cover every entry of outputFiles.
std::vector<NamedFile> roundOutputFiles(const CliOptions& options, int round) {
    std::vector<NamedFile> outputs = outputFiles(options);
    std::erase_if(outputs, [](const NamedFile& output) { return output.option == kJunit; });
    for (NamedFile& output : outputs) {
        output.name = roundFileName(output.name, round);
    }
    return outputs;
}

std::vector<NamedFile> onceOutputFiles(const CliOptions& options) {
    std::vector<NamedFile> outputs = outputFiles(options);
    std::erase_if(outputs, [](const NamedFile& output) { return output.option != kJunit; });
    return outputs;
}

bool takesJson(Command command) {
    return findOption(kJsonOption, placeOf(command)) != nullptr;
}

bool talksToProbe(const CliOptions& options) {
    switch (options.command) {
    case Command::Show:
    case Command::Ports:
    case Command::RulesFrom:
    case Command::Decoders:
        return false;
    // Without a capture file these two take the capture from the probe.
    case Command::Compare:
    case Command::Check:
        return options.captureFile.empty();
    // A command not named above counts as talking to the probe, so a new one that works without it
    // needs its own case.
    default:
        return true;
    }
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    return Parser(arguments).parse();
}

} // namespace cli
