#pragma once

#include "cli/cli_options.h"
#include "cli/option_fill.h"

#include <span>
#include <string>
#include <string_view>

// Every option of quonstrel-cli, one row each: the parser reads the rows, and the usage text, the
// manual page's options and the bash completion are written from them.
namespace cli {

// The places an option may go, as a set: before the command (kGlobal) or after any of the
// commands in it.
using Places = unsigned;
constexpr Places placeOf(Command command) {
    return 1U << static_cast<unsigned>(command);
}
// Above every command's bit.
inline constexpr Places kGlobal = 1U << 16;

// What an option's value is, in the words of the bash completion's table.
enum class ValueKind {
    None,       // a flag: "--stats", never "--stats=x"
    Device,     // a serial device, as `quonstrel-cli ports` lists them
    File,       // a file written
    Capture,    // a capture file read
    Timeline,   // a reference or a capture read: a capture file or a Value Change Dump
    SignalName, // CH=NAME: the signal of a dump that plays a channel
    Scale,      // a scale index
    Align,      // best, none, first or channel N
    Number,     // a figure to type
    Stack,      // a stack of protocol decoders, as `quonstrel-cli decoders` lists them
    Mark,       // NAME@TIME_US
};
std::string_view valueKindWord(ValueKind kind);

// Where the usage text lists an option.
struct UsagePlace {
    enum class Section { Unlisted, BeforeCommands, UnderCommand, AfterCommands };
    Section section = Section::Unlisted;
    Command command = Command::Version; // UnderCommand's
};

// Fills the option's field from its value (empty for a flag); returns the usage error, or
// nothing when the value is good. The option is known to be given once (unless its row is
// repeatable), with a value when it takes one.
using OptionSetter = std::string (*)(OptionFill& fill, const std::string& value);

struct OptionRow {
    std::string_view name; // "--report"
    ValueKind value;
    Places places;
    OptionSetter set;
    UsagePlace usage;
    std::string_view valueName; // the value in the usage text: "FICHERO", or empty
    // The usage text's lines on it, without their indentation; empty when the row shares the
    // lines of the one before it, which the usage then heads with both ("--trim-start MS,
    // --trim-end MS").
    std::string_view help;
    // Given more than once, each time filling its own part ("--map 1=a --map 2=b", "--decode A
    // --decode B"); the setter refuses what may not repeat.
    bool repeatable = false;
};

// The rows, in the usage text's order. An option whose meaning differs by command has a row
// per meaning (compare's --report is the comparison's, download's the values').
std::span<const OptionRow> optionRows();

// The row of the option name in place (kGlobal or a command's), or null when it goes nowhere
// there.
const OptionRow* findOption(std::string_view name, Places place);

// The option whose row asks for help, and the one that asks for a JSON document.
inline constexpr std::string_view kHelpOption = "--help";
inline constexpr std::string_view kJsonOption = "--json";

} // namespace cli
