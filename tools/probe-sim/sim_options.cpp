/*
 * Turns the simulator's command line into a SimOptions with at most one error message, and builds
 * the usage text. parseSimArguments hands each argument to applyOption, which finds its entry in
 * kOptions and lets that entry's apply function write into the options. The reader is passed along
 * by reference, because an option may use up the next argument as its value. Errors travel back as
 * plain strings, and the first one that isn't empty ends the parse. The usage text is written by
 * hand, apart from kOptions, so a new option has to be added to both.
 */
#include "tools/probe-sim/sim_options.h"

#include "text/argument_reader.h"
#include "text/decimal_text.h"
#include "text/integers.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace probesim {

namespace {

// "--name=value" split at its "="; any other argument is all name, "=" and all.
text::ArgumentReader::Option splitOption(const std::string& argument) {
    // rfind with start 0 can match only at the very beginning, so this is a prefix test. "-h" and
    // "-h=1" both stay whole, and the second then matches no option.
    if (argument.rfind("--", 0) != 0) {
        return {argument, std::nullopt};
    }
    return text::ArgumentReader::split(argument);
}

// Microseconds with one decimal at most, in whole ticks of 0.2 us (an odd tenth toward 0).
std::optional<std::int64_t> ticksFromUs(const std::string& text) {
    const std::optional<std::int64_t> tenths = text::tenthsFromText(text);
    if (!tenths) {
        return std::nullopt;
    }
    // Integer division drops the odd tenth: "12.3" is 123 tenths and gives 61 ticks, or 12.2 us;
    // "-0.1" gives 0.
    return *tenths / 2;
}

// "CH:K:US": channel 1..3, its edge from 1, microseconds (a sign allowed).
std::optional<EdgeShift> edgeShift(const std::string& text) {
    const std::size_t first = text.find(':');
    // Passes on npos when there is no first colon, so the single test below catches one missing
    // colon or two. In "2:5:-3.4" the colons are at 1 and 3, which gives channel 2, edge 5 and -17
    // ticks.
    const std::size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    if (second == std::string::npos) {
        return std::nullopt;
    }
    const std::string_view all(text);
    const auto channel = text::argumentInteger(all.substr(0, first), 1, kChannels);
    // The upper limit of 1 << 30 keeps the edge number within a 32-bit int.
    const auto edge = text::argumentInteger(all.substr(first + 1, second - first - 1), 1, 1 << 30);
    const auto ticks = ticksFromUs(text.substr(second + 1));
    if (!channel || !edge || !ticks) {
        return std::nullopt;
    }
    return EdgeShift{*channel, *edge, *ticks};
}

// Each option: its names, whether it takes a value, and what it does with it; the error it
// returns ends the parse, and is empty when all is well.
struct SimOption {
    std::string_view name;
    std::string_view alias; // "-h" for --help, else empty
    bool takesValue;
    std::string (*apply)(SimOptions& options, const std::string& value);
};

// The size must match the number of entries: with fewer, the rest would be zero-filled, with an
// empty name and a null apply. The lambdas capture nothing, which lets them convert to plain
// function pointers.
constexpr std::array<SimOption, 10> kOptions{{
    {"--help", "-h", false,
     [](SimOptions& o, const std::string&) {
         o.help = true;
         return std::string();
     }},
    {"--pace", "", false,
     [](SimOptions& o, const std::string&) {
         o.pace = true;
         return std::string();
     }},
    {"--link", "", true,
     [](SimOptions& o, const std::string& text) {
         o.link = text;
         return std::string();
     }},
    {"--capture", "", true,
     [](SimOptions& o, const std::string& text) {
         o.capture = text;
         return std::string();
     }},
    {"--version", "", true,
     [](SimOptions& o, const std::string& text) {
         o.version = text;
         return std::string();
     }},
    {"--fault", "", true,
     [](SimOptions& o, const std::string& text) {
         // "none" is a valid name too, so a later "--fault none" undoes an earlier fault.
         const auto mode = parseFaultMode(text);
         if (!mode) {
             return "unknown fault mode: " + text;
         }
         o.fault = *mode;
         return std::string();
     }},
    {"--fault-table", "", true,
     [](SimOptions& o, const std::string& text) {
         // Starts from 1 because 0 is the field's default and means that the fault shapes every
         // reply.
         const auto table = text::argumentInteger(text, 1, 1 << 30);
         if (!table) {
             return "--fault-table needs a number from 1: " + text;
         }
         o.faultTable = *table;
         return std::string();
     }},
    {"--jitter", "", true,
     [](SimOptions& o, const std::string& text) {
         const auto ticks = ticksFromUs(text);
         // The sign is tested in the text as well, since "-0.1" has already been cut to 0 ticks
         // and would pass the number test.
         if (!ticks || *ticks < 0 || text.front() == '-') {
             return "--jitter needs microseconds, 0 or more, one decimal at most: " + text;
         }
         o.moves.jitterTicks = *ticks;
         return std::string();
     }},
    {"--seed", "", true,
     [](SimOptions& o, const std::string& text) {
         const auto seed = text::unsignedInteger(text, 10);
         if (!seed) {
             return "--seed needs a whole number: " + text;
         }
         o.moves.seed = *seed;
         return std::string();
     }},
    {"--shift-edge", "", true,
     [](SimOptions& o, const std::string& text) {
         const auto shift = edgeShift(text);
         if (!shift) {
             return "--shift-edge needs CHANNEL:EDGE:US (channel 1 to 3, its edge from 1, "
                    "microseconds with one decimal at most): " +
                    text;
         }
         // Appends where the other options overwrite, so each repeat adds a move, kept in
         // command-line order.
         o.moves.shifts.push_back(*shift);
         return std::string();
     }},
}};

// What one option given as argument does to options; the error, or empty.
std::string applyOption(SimOptions& options, text::ArgumentReader& reader,
                        const std::string& argument) {
    const text::ArgumentReader::Option given = splitOption(argument);
    // Without the test for an empty alias, an empty argument would match the first entry that has
    // none and switch on --pace.
    const auto* option = std::find_if(kOptions.begin(), kOptions.end(), [&](const SimOption& o) {
        return o.name == given.name || (!o.alias.empty() && o.alias == given.name);
    });
    if (option == kOptions.end()) {
        return "unknown argument: " + argument;
    }
    if (!option->takesValue) {
        // The flag counts, but a value given to it is wrong usage all the same.
        option->apply(options, {});
        // After "--help=x" the caller therefore gets both help set and an error.
        return given.value ? given.name + " takes no value" : std::string();
    }
    // Takes the text after "=" or else the next argument, which the parse loop then no longer sees
    // as an option.
    const std::optional<std::string> value = reader.valueOf(given);
    if (!value) {
        return given.name + " needs a value";
    }
    return option->apply(options, *value);
}

} // namespace

ParsedArguments parseSimArguments(const std::vector<std::string>& arguments) {
    ParsedArguments parsed;
    text::ArgumentReader reader(arguments);
    // Options applied before an error keep their values in the result, so error has to be checked
    // before they are used.
    while (!reader.atEnd() && parsed.error.empty()) {
        parsed.error = applyOption(parsed.options, reader, reader.next());
    }
    return parsed;
}

std::string simUsage() {
    // The version is wrapped in std::string because two character pointers can't be joined with +.
    // The fault names listed here have to be kept in step with those parseFaultMode accepts.
    return "usage: quonstrel-probe-sim [--link PATH] [--capture demo|full|FILE] [--version TEXT]\n"
           "                           [--pace] [--fault MODE [--fault-table K]] [--jitter US]\n"
           "                           [--seed N]\n"
           "                           [--shift-edge CH:K:US]... [--help]\n"
           "A virtual probe on a pseudo-terminal. Prints the device path, then answers the\n"
           "probe's commands until interrupted (SIGINT or SIGTERM).\n"
           "  --link PATH     also make PATH a symbolic link to the device (removed at exit)\n"
           "  --capture demo|full|FILE\n"
           "                  what \"X\" answers: the built-in demo (default, about one second),\n"
           "                  the built-in full table (192 rows of each edge on each channel,\n"
           "                  about 11 s on the wire when paced) or the lines of a capture file\n"
           "                  (write ./full for a file named full)\n"
           "  --version TEXT  firmware version sent for \"W\" (default " +
           std::string(kDefaultVersion) +
           ")\n"
           "  --pace          write at the real line rate, 19200 baud (about 1920 chars/s)\n"
           "  --fault MODE    misbehave: silent, no-end, split, garbage, open-frame, malformed,\n"
           "                  hangup, stall, endless, double-end, stray, flood, flood-empty\n"
           "  --fault-table K misbehave only in the K-th \"X\" reply (from 1); every other\n"
           "                  reply is well formed\n"
           "  --jitter US     move every edge of the table by a random amount within +-US\n"
           "                  microseconds, new amounts at every \"X\"\n"
           "  --seed N        the seed of those amounts (default 1)\n"
           "  --shift-edge CH:K:US\n"
           "                  move channel CH's K-th edge (from 1, rising and falling counted\n"
           "                  together in time order) by US microseconds; may be repeated\n"
           "  --help          print this text\n";
}

} // namespace probesim
