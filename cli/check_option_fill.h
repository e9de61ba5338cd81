#pragma once

// The options of a check against a reference, each filling its part of the command line's
// check, which the first of them makes.

#include "cli/option_fill.h"

#include <string>

namespace cli {

// The check against a reference, made when any of its options is given.
CheckOptions& checkOf(OptionFill& fill);

// compare's own outputs: the comparison report and the CSV of its differences.
template <std::string CheckOptions::*File>
std::string setCheckOutput(OptionFill& fill, const std::string& value) {
    checkOf(fill).*File = value;
    return {};
}

std::string setExpect(OptionFill& fill, const std::string& value);
std::string setTolerance(OptionFill& fill, const std::string& value);
// --align MODE, "--align channel N" taking the channel as one more argument.
std::string setAlign(OptionFill& fill, const std::string& value);
// An offset by hand: current = reference + the value, in microseconds.
std::string setOffset(OptionFill& fill, const std::string& value);
// --map CH=NAME, once per channel: the signal of a dump that plays channel CH.
std::string setMap(OptionFill& fill, const std::string& value);

} // namespace cli
