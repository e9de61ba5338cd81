#include "cli/command_outputs.h"

#include "cli/command_files.h"

#include <string_view>
#include <vector>

namespace cli {

namespace {

constexpr std::string_view kStandardOutput = "-";

// The JUnit file of timing rules holds every round, written once at the end.
constexpr std::string_view kJunit = "--junit";

// Commands that may download a capture take download's options.
bool downloads(Command command) {
    return command == Command::Download || command == Command::Check;
}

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

// The files a reading or comparing command needs, and the options of a capture's check and of
// decoding: optionsMisfit's first half, in its order.
std::string captureMisfit(Command command, const CliOptions& options) {
    if (command == Command::Show && options.captureFile.empty()) {
        return "show necesita un fichero de captura";
    }
    if (command == Command::Compare && options.check->reference.empty()) {
        return "compare necesita el fichero de captura de referencia";
    }
    if (downloads(command) && options.check && options.check->reference.empty()) {
        return "--tolerance-us, --align, --offset-us y --map solo valen con --expect";
    }
    if (!options.outputs.decodedCsv.empty() && options.outputs.decode.empty()) {
        return "--decoded-csv solo vale con --decode";
    }
    return {};
}

// The options of the timing rules and of the rounds: optionsMisfit's second half.
std::string rulesMisfit(Command command, const CliOptions& options) {
    if (command == Command::Download && options.markFailures && !options.check && !options.rules) {
        return "--mark-failures solo vale con --expect o --rules";
    }
    if (command == Command::Check && options.rules->file.empty()) {
        return "check necesita el fichero de reglas";
    }
    if (command == Command::Download && options.rules && options.rules->file.empty()) {
        return "--junit solo vale con --rules";
    }
    if (command == Command::Check && !options.captureFile.empty() && options.repeat) {
        return "--repeat solo vale cuando check descarga la captura de la sonda";
    }
    return {};
}

} // namespace

std::string optionsMisfit(Command command, const CliOptions& options) {
    const std::string misfit = captureMisfit(command, options);
    return misfit.empty() ? rulesMisfit(command, options) : misfit;
}

std::string outputsClash(const CliOptions& options) {
    const std::vector<NamedFile> inputs = inputFiles(options);
    std::vector<NamedFile> outputs = outputFiles(options);
    // The statistics take standard output, unless they go into the JSON document.
    if (options.outputs.stats && !options.json) {
        outputs.push_back({"--stats", "-"});
    }
    if (options.json) {
        for (const NamedFile& output : outputs) {
            if (output.name == "-") {
                return "con --json la salida estándar es el documento JSON: " + output.option +
                       " no puede ser -";
            }
        }
    }
    if (options.repeat) {
        std::vector<NamedFile> once;
        std::erase_if(outputs, [&once](const NamedFile& output) {
            const bool whole = output.option == kJunit;
            if (whole) {
                once.push_back(output);
            }
            return whole;
        });
        const std::string unnumbered = unnumberedOutput(outputs, options.repeat->rounds);
        if (!unnumbered.empty()) {
            return unnumbered;
        }
        outputs = roundNamedOutputs(outputs, options.repeat->rounds);
        outputs.insert(outputs.end(), once.begin(), once.end());
    }
    return filesClash(inputs, outputs);
}

} // namespace cli
