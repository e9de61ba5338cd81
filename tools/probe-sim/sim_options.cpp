#include "tools/probe-sim/sim_options.h"

#include "text/argument_reader.h"
#include "text/decimal_text.h"
#include "text/integers.h"

#include <optional>

namespace probesim {

namespace {

// "--name=value" split at its "="; any other argument is all name, "=" and all.
text::ArgumentReader::Option splitOption(const std::string& argument) {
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
    return *tenths / 2;
}

// "CH:K:US": channel 1..3, its edge from 1, microseconds (a sign allowed).
std::optional<EdgeShift> edgeShift(const std::string& text) {
    const std::size_t first = text.find(':');
    const std::size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    if (second == std::string::npos) {
        return std::nullopt;
    }
    const std::string_view all(text);
    const auto channel = text::argumentInteger(all.substr(0, first), 1, kChannels);
    const auto edge = text::argumentInteger(all.substr(first + 1, second - first - 1), 1, 1 << 30);
    const auto ticks = ticksFromUs(text.substr(second + 1));
    if (!channel || !edge || !ticks) {
        return std::nullopt;
    }
    return EdgeShift{*channel, *edge, *ticks};
}

} // namespace

ParsedArguments parseSimArguments(const std::vector<std::string>& arguments) {
    ParsedArguments parsed;
    SimOptions& options = parsed.options;
    text::ArgumentReader reader(arguments);
    while (!reader.atEnd()) {
        const std::string& argument = reader.next();
        const text::ArgumentReader::Option option = splitOption(argument);
        const std::string& name = option.name;
        const auto value = [&]() -> std::optional<std::string> {
            std::optional<std::string> given = reader.valueOf(option);
            if (!given) {
                parsed.error = name + " needs a value";
            }
            return given;
        };
        const auto noValue = [&] {
            if (option.value) {
                parsed.error = name + " takes no value";
            }
        };
        if (name == "--help" || name == "-h") {
            noValue();
            options.help = true;
        } else if (name == "--pace") {
            noValue();
            options.pace = true;
        } else if (name == "--link") {
            if (auto text = value()) {
                options.link = *text;
            }
        } else if (name == "--capture") {
            if (auto text = value()) {
                options.capture = *text;
            }
        } else if (name == "--version") {
            if (auto text = value()) {
                options.version = *text;
            }
        } else if (name == "--fault") {
            if (auto text = value()) {
                if (auto mode = parseFaultMode(*text)) {
                    options.fault = *mode;
                } else {
                    parsed.error = "unknown fault mode: " + *text;
                }
            }
        } else if (name == "--fault-table") {
            if (auto text = value()) {
                if (auto table = text::argumentInteger(*text, 1, 1 << 30)) {
                    options.faultTable = *table;
                } else {
                    parsed.error = "--fault-table needs a number from 1: " + *text;
                }
            }
        } else if (name == "--jitter") {
            if (auto text = value()) {
                const auto ticks = ticksFromUs(*text);
                if (ticks && *ticks >= 0 && text->front() != '-') {
                    options.moves.jitterTicks = *ticks;
                } else {
                    parsed.error =
                        "--jitter needs microseconds, 0 or more, one decimal at most: " + *text;
                }
            }
        } else if (name == "--seed") {
            if (auto text = value()) {
                if (auto seed = text::unsignedInteger(*text, 10)) {
                    options.moves.seed = *seed;
                } else {
                    parsed.error = "--seed needs a whole number: " + *text;
                }
            }
        } else if (name == "--shift-edge") {
            if (auto text = value()) {
                if (auto shift = edgeShift(*text)) {
                    options.moves.shifts.push_back(*shift);
                } else {
                    parsed.error = "--shift-edge needs CHANNEL:EDGE:US (channel 1 to 3, its edge "
                                   "from 1, microseconds with one decimal at most): " +
                                   *text;
                }
            }
        } else {
            parsed.error = "unknown argument: " + argument;
        }
        if (!parsed.error.empty()) {
            return parsed;
        }
    }
    return parsed;
}

std::string simUsage() {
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
