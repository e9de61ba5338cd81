#include "cli/cli_options.h"

#include "capture/trim_entry.h"
#include "cli/check_options.h"
#include "cli/command_files.h"
#include "compare/difference_text.h"
#include "compare/settings_keys.h"
#include "text/integers.h"

#include <algorithm>
#include <climits>
#include <set>
#include <string_view>

namespace cli {

namespace {

struct CommandName {
    std::string_view name;
    Command command;
};

constexpr std::array<CommandName, 8> kCommands{{
    {"version", Command::Version},
    {"reset", Command::Reset},
    {"get-config", Command::GetConfig},
    {"set-config", Command::SetConfig},
    {"download", Command::Download},
    {"show", Command::Show},
    {"compare", Command::Compare},
    {"ports", Command::Ports},
}};

// The download and show options: the flags and the options that take a value.
constexpr std::string_view kAdjust = "--adjust";
constexpr std::string_view kStats = "--stats";
// download and show: a mark put into every output, as often as given.
constexpr std::string_view kMark = "--mark";
constexpr std::string_view kMarkFailures = "--mark-failures";
constexpr std::string_view kJson = "--json";
const std::set<std::string_view> kValueOptions{"--report", "--png",   "--csv",        "--vcd",
                                               "--save",   "--scale", "--trim-start", "--trim-end"};
// The options of a check against a reference: download takes the reference with --expect,
// compare as its first argument.
constexpr std::string_view kExpect = "--expect";
constexpr std::string_view kTolerance = "--tolerance-us";
constexpr std::string_view kAlign = "--align";
constexpr std::string_view kOffset = "--offset-us";
// download's rounds.
constexpr std::string_view kRepeat = "--repeat";
constexpr std::string_view kInterval = "--interval";
constexpr std::string_view kReset = "--reset";
constexpr std::string_view kKeepGoing = "--keep-going";

constexpr std::string_view kStandardOutput = "-";

// The options that name an output file, and where each one's name goes.
struct OutputOption {
    std::string_view name;
    std::string DownloadOutputs::*file;
};
constexpr std::array<OutputOption, 5> kOutputFiles{{
    {"--report", &DownloadOutputs::report},
    {"--png", &DownloadOutputs::png},
    {"--csv", &DownloadOutputs::csv},
    {"--vcd", &DownloadOutputs::vcd},
    {"--save", &DownloadOutputs::save},
}};

// Under more than one round, an output file whose name has no round number: the rounds would
// write over each other. Returns the usage error; empty when every file is numbered.
std::string unnumberedOutput(const std::vector<NamedFile>& outputs, int rounds) {
    if (rounds < 2) {
        return {};
    }
    for (const NamedFile& output : outputs) {
        if (output.name != kStandardOutput &&
            output.name.find(kRoundPlaceholder) == std::string::npos) {
            return output.option + " '" + output.name + "' no lleva " + kRoundPlaceholder +
                   ": con --repeat " + std::to_string(rounds) +
                   " cada ronda escribiría sobre el fichero de la anterior";
        }
    }
    return {};
}

// Every file each round writes, so that the rule of the command's files is checked on every
// name a round gives; standard output once, as the rounds write to it one after another.
std::vector<NamedFile> roundNamedOutputs(const std::vector<NamedFile>& outputs, int rounds) {
    std::vector<NamedFile> named;
    for (int round = 1; round <= rounds; ++round) {
        for (const NamedFile& output : outputs) {
            if (output.name != kStandardOutput) {
                named.push_back({output.option, roundFileName(output.name, round)});
            } else if (round == 1) {
                named.push_back(output);
            }
        }
    }
    return named;
}

class Parser {
public:
    explicit Parser(const std::vector<std::string>& arguments) : m_args(arguments) {}

    ParsedCommandLine parse() {
        if (parseGlobals()) {
            parseCommand();
        }
        return m_result;
    }

private:
    bool fail(const std::string& message) {
        m_result.outcome = ParsedCommandLine::Outcome::Usage;
        m_result.error = message;
        return false;
    }

    bool help() {
        m_result.outcome = ParsedCommandLine::Outcome::Help;
        m_result.error.clear();
        return false;
    }

    static bool isOption(const std::string& arg) { return arg.size() > 1 && arg.front() == '-'; }

    // The value of "--name=value" or "--name value"; each option may be given once.
    // repeatable: the option may be given more than once (--mark).
    bool optionValue(const std::string& arg, std::string& value, bool repeatable = false) {
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (m_pos < m_args.size()) {
            value = m_args[m_pos++];
        } else {
            return fail(name + " necesita un valor");
        }
        if (value.empty()) {
            return fail(name + " necesita un valor");
        }
        if (!m_seen.insert(name).second && !repeatable) {
            return fail(name + " aparece dos veces");
        }
        return true;
    }

    static std::string optionName(const std::string& arg) { return arg.substr(0, arg.find('=')); }

    bool parseGlobals() {
        while (m_pos < m_args.size() && isOption(m_args[m_pos])) {
            const std::string arg = m_args[m_pos++];
            const std::string name = optionName(arg);
            if (name == "--help" || name == "-h") {
                return help();
            }
            if (name == kJson) {
                return fail("--json va detrás de la orden: quonstrel-cli ORDEN --json");
            }
            if (name != "--port" && name != "--timeout" && name != "--reply-limit") {
                return fail("opción desconocida " + name);
            }
            std::string value;
            if (!optionValue(arg, value)) {
                return false;
            }
            if (name == "--port") {
                m_result.options.port = value;
                continue;
            }
            const auto ms = text::argumentInteger(value, 1, INT_MAX);
            if (!ms) {
                return fail(name + " necesita un número entero de milisegundos mayor que 0, no '" +
                            value + "'");
            }
            (name == "--timeout" ? m_result.options.timeoutMs : m_result.options.replyLimitMs) =
                *ms;
        }
        return true;
    }

    bool parseCommand() {
        if (m_pos >= m_args.size()) {
            return fail("no se ha dado ninguna orden");
        }
        const std::string& word = m_args[m_pos++];
        const auto* found = std::find_if(kCommands.begin(), kCommands.end(),
                                         [&](const CommandName& c) { return c.name == word; });
        if (found == kCommands.end()) {
            return fail("orden desconocida '" + word + "'");
        }
        m_result.options.command = found->command;
        m_result.outcome = ParsedCommandLine::Outcome::Run;
        switch (found->command) {
        case Command::Version:
        case Command::Reset:
        case Command::GetConfig:
        case Command::Ports:
            return parseNothingMore(word);
        case Command::SetConfig:
            return parseSetConfig();
        case Command::Download:
        case Command::Show:
        case Command::Compare:
            return parseOutputs(found->command);
        }
        return true;
    }

    bool parseNothingMore(const std::string& command) {
        bool others = false;
        for (; m_pos < m_args.size(); ++m_pos) {
            const std::string& arg = m_args[m_pos];
            const std::string name = optionName(arg);
            if (name == "--help" || name == "-h") {
                return help();
            }
            if (name == kJson && !others) {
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
        if (arg != kJson) {
            return fail("--json no admite valor");
        }
        if (!m_seen.insert(arg).second) {
            return fail("--json aparece dos veces");
        }
        m_result.options.json = true;
        return true;
    }

    bool parseSetConfig() {
        std::vector<std::string> values;
        while (m_pos < m_args.size()) {
            const std::string& arg = m_args[m_pos++];
            if (optionName(arg) == "--help") {
                return help();
            }
            if (optionName(arg) == kJson) {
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
            m_result.options.configBytes[n] = static_cast<std::uint8_t>(*byte);
        }
        return true;
    }

    // An argument that is no option: show's capture file, compare's reference then capture.
    bool takeArgument(Command command, const std::string& arg) {
        CliOptions& options = m_result.options;
        if (command == Command::Compare && options.check->reference.empty()) {
            options.check->reference = arg;
        } else if (command != Command::Download && options.captureFile.empty()) {
            options.captureFile = arg;
        } else {
            return fail("argumento inesperado '" + arg + "'");
        }
        return true;
    }

    // --expect, --tolerance-us, --align and --offset-us; false when name is none of them or is
    // wrong.
    bool checkOption(Command command, const std::string& arg, const std::string& name,
                     bool& handled) {
        handled =
            (name == kExpect && command == Command::Download) ||
            ((name == kTolerance || name == kAlign || name == kOffset) && command != Command::Show);
        if (!handled) {
            return true;
        }
        std::string value;
        if (!optionValue(arg, value)) {
            return false;
        }
        CliOptions& options = m_result.options;
        if (!options.check) {
            options.check.emplace();
        }
        if (name == kExpect) {
            options.check->reference = value;
        } else if (name == kTolerance) {
            const std::optional<std::int64_t> tenths = compare::toleranceFromText(value);
            if (!tenths) {
                return fail("--tolerance-us necesita microsegundos, 0 o más, con un decimal como "
                            "mucho, no '" +
                            value + "'");
            }
            options.check->settings.toleranceTenthsUs = *tenths;
        } else if (name == kOffset) {
            const std::optional<std::int64_t> ticks = compare::offsetTicksFromText(value);
            if (!ticks) {
                return fail("--offset-us necesita microsegundos con un decimal como mucho, no '" +
                            value + "'");
            }
            if (m_alignGiven) {
                return fail("--offset-us y --align no valen juntos");
            }
            m_offsetGiven = true;
            options.check->settings.alignment = {compare::AlignmentMode::Offset, 0, *ticks};
        } else {
            // "--align channel N" takes the channel as one more argument.
            std::optional<std::string> channel;
            if (value == "channel" && m_pos < m_args.size()) {
                channel = m_args[m_pos++];
            }
            std::string error;
            const std::optional<compare::Alignment> alignment =
                alignmentFromText(value, channel, error);
            if (!alignment) {
                return fail(error);
            }
            if (m_offsetGiven) {
                return fail("--offset-us y --align no valen juntos");
            }
            m_alignGiven = true;
            options.check->settings.alignment = *alignment;
        }
        return true;
    }

    // download's --repeat and --interval; false when name is neither or is wrong.
    bool roundOption(Command command, const std::string& arg, const std::string& name,
                     bool& handled) {
        handled = command == Command::Download && (name == kRepeat || name == kInterval);
        if (!handled) {
            return true;
        }
        std::string value;
        if (!optionValue(arg, value)) {
            return false;
        }
        if (name == kRepeat) {
            const auto rounds = text::argumentInteger(value, 1, kMaxRounds);
            if (!rounds) {
                return fail("--repeat necesita un número de rondas de 1 a " +
                            std::to_string(kMaxRounds) + ", no '" + value + "'");
            }
            m_repeat.rounds = *rounds;
            m_repeatGiven = true;
        } else {
            const auto ms = text::argumentInteger(value, 0, kMaxIntervalMs);
            if (!ms) {
                return fail("--interval necesita un número entero de milisegundos de 0 a " +
                            std::to_string(kMaxIntervalMs) + ", no '" + value + "'");
            }
            m_repeat.intervalMs = *ms;
        }
        return true;
    }

    // The round options go with --repeat, and give the command its rounds.
    bool roundsAsked() {
        if (m_repeatGiven) {
            m_result.options.repeat = m_repeat;
        } else if (m_repeat != RepeatOptions{}) {
            return fail("--interval, --reset y --keep-going solo valen con --repeat");
        }
        return true;
    }

    // One --mark: NAME@TIME_US, a time on a 0.2 us tick.
    bool markOption(const std::string& arg) {
        std::string value;
        if (!optionValue(arg, value, true)) {
            return false;
        }
        capture::CaptureMarks& marks = m_result.options.marks;
        if (marks.size() == capture::kMaxMarks) {
            return fail("--mark: más de " + std::to_string(capture::kMaxMarks) + " marcas");
        }
        const capture::MarkArgument mark = capture::markFromArgument(value);
        if (!mark.mark) {
            return fail("--mark '" + value + "': " + mark.error);
        }
        marks.push_back(*mark.mark);
        return true;
    }

    // The output, trim and check options of download, show and compare, and their files.
    bool parseOutputs(Command command) {
        CliOptions& options = m_result.options;
        DownloadOutputs& outputs = options.outputs;
        if (command == Command::Compare) {
            options.check.emplace();
        }
        // An entry left out is 0, as the dialog's are before anything is typed.
        std::string trimStart = "0";
        std::string trimEnd = "0";
        bool adjust = false;
        bool trimmed = false;
        while (m_pos < m_args.size()) {
            const std::string arg = m_args[m_pos++];
            const std::string name = optionName(arg);
            if (name == "--help" || name == "-h") {
                return help();
            }
            if (!isOption(arg)) {
                if (!takeArgument(command, arg)) {
                    return false;
                }
                continue;
            }
            if (name == kJson) {
                if (!jsonFlag(arg)) {
                    return false;
                }
                continue;
            }
            const bool roundFlag =
                command == Command::Download && (name == kReset || name == kKeepGoing);
            const bool checkFlag = name == kMarkFailures &&
                                   (command == Command::Download || command == Command::Compare);
            if (name == kAdjust || name == kStats || roundFlag || checkFlag) {
                if (arg != name) {
                    return fail(name + " no admite valor");
                }
                if (!m_seen.insert(name).second) {
                    return fail(name + " aparece dos veces");
                }
                if (name == kStats) {
                    outputs.stats = true;
                } else if (name == kMarkFailures) {
                    options.markFailures = true;
                } else if (name == kReset) {
                    m_repeat.reset = true;
                } else if (name == kKeepGoing) {
                    m_repeat.keepGoing = true;
                } else {
                    adjust = trimmed = true;
                }
                continue;
            }
            if (name == kMark && (command == Command::Download || command == Command::Show)) {
                if (!markOption(arg)) {
                    return false;
                }
                continue;
            }
            bool handled = false;
            if (!checkOption(command, arg, name, handled) ||
                (!handled && !roundOption(command, arg, name, handled))) {
                return false;
            }
            if (handled) {
                continue;
            }
            if (!kValueOptions.contains(name)) {
                return fail("opción desconocida " + name);
            }
            std::string value;
            if (!optionValue(arg, value)) {
                return false;
            }
            const auto* file = std::find_if(kOutputFiles.begin(), kOutputFiles.end(),
                                            [&](const OutputOption& o) { return o.name == name; });
            if (command == Command::Compare && (name == "--report" || name == "--csv")) {
                (name == "--report" ? options.check->report : options.check->csv) = value;
            } else if (file != kOutputFiles.end()) {
                outputs.*file->file = value;
            } else if (name == "--scale") {
                const auto index = text::argumentInteger(value, 0, display::kScaleCount - 1);
                if (!index) {
                    return fail("--scale necesita un índice de escala de 0 a " +
                                std::to_string(display::kScaleCount - 1) + ", no '" + value + "'");
                }
                outputs.scaleIndex = *index;
            } else {
                (name == "--trim-start" ? trimStart : trimEnd) = value;
                trimmed = true;
            }
        }
        if (!roundsAsked() || !filesApart(command)) {
            return false;
        }
        if (!trimmed) {
            return true;
        }
        // The entries read as "Editar Datos" reads them, with its messages.
        const capture::TrimEntries trim =
            capture::trimLimitsFromEntries(trimStart, trimEnd, adjust);
        if (!trim.limits) {
            return fail(trim.error);
        }
        options.trim = trim.limits;
        return true;
    }

    // Every file the command needs is named, and none of its outputs destroys another or an
    // input.
    bool filesApart(Command command) {
        const CliOptions& options = m_result.options;
        if (command == Command::Show && options.captureFile.empty()) {
            return fail("show necesita un fichero de captura");
        }
        if (command == Command::Compare && options.check->reference.empty()) {
            return fail("compare necesita el fichero de captura de referencia");
        }
        if (command == Command::Download && options.check && options.check->reference.empty()) {
            return fail("--tolerance-us, --align y --offset-us solo valen con --expect");
        }
        if (command == Command::Download && options.markFailures && !options.check) {
            return fail("--mark-failures solo vale con --expect");
        }
        std::vector<NamedFile> inputs;
        if (!options.captureFile.empty()) {
            inputs.push_back({"el fichero de captura", options.captureFile});
        }
        std::vector<NamedFile> outputs = outputFiles(options);
        if (options.check) {
            inputs.push_back({"la referencia", options.check->reference});
        }
        // The statistics take standard output, unless they go into the JSON document.
        if (options.outputs.stats && !options.json) {
            outputs.push_back({std::string(kStats), "-"});
        }
        if (options.json) {
            for (const NamedFile& output : outputs) {
                if (output.name == "-") {
                    return fail("con --json la salida estándar es el documento JSON: " +
                                output.option + " no puede ser -");
                }
            }
        }
        if (options.repeat) {
            const std::string unnumbered = unnumberedOutput(outputs, options.repeat->rounds);
            if (!unnumbered.empty()) {
                return fail(unnumbered);
            }
            outputs = roundNamedOutputs(outputs, options.repeat->rounds);
        }
        const std::string clash = filesClash(inputs, outputs);
        return clash.empty() || fail(clash);
    }

    const std::vector<std::string>& m_args;
    RepeatOptions m_repeat;
    bool m_repeatGiven = false;
    std::size_t m_pos = 0;
    bool m_alignGiven = false; // --align and --offset-us each set the alignment
    bool m_offsetGiven = false;
    std::set<std::string> m_seen;
    ParsedCommandLine m_result;
};

} // namespace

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

DownloadOutputs roundOutputs(DownloadOutputs outputs, int round) {
    for (const OutputOption& option : kOutputFiles) {
        std::string& file = outputs.*option.file;
        file = roundFileName(file, round);
    }
    return outputs;
}

std::string_view commandName(Command command) {
    const auto* found =
        std::find_if(kCommands.begin(), kCommands.end(),
                     [command](const CommandName& c) { return c.command == command; });
    return found->name;
}

std::vector<NamedFile> outputFiles(const CliOptions& options) {
    std::vector<NamedFile> named;
    for (const OutputOption& option : kOutputFiles) {
        if (!(options.outputs.*option.file).empty()) {
            named.push_back({std::string(option.name), options.outputs.*option.file});
        }
    }
    if (options.check) {
        for (const auto& [option, file] : {std::pair{"--report", options.check->report},
                                           std::pair{"--csv", options.check->csv}}) {
            if (!file.empty()) {
                named.push_back({option, file});
            }
        }
    }
    return named;
}

bool takesJson(Command command) {
    return command != Command::Reset && command != Command::SetConfig;
}

bool talksToProbe(const CliOptions& options) {
    switch (options.command) {
    case Command::Show:
    case Command::Ports:
        return false;
    case Command::Compare:
        return options.captureFile.empty();
    default:
        return true;
    }
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    return Parser(arguments).parse();
}

} // namespace cli
