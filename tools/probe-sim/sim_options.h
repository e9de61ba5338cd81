#pragma once

#include "tools/probe-sim/edge_moves.h"
#include "tools/probe-sim/fault_mode.h"
#include "tools/probe-sim/virtual_probe.h"

#include <string>
#include <vector>

namespace probesim {

struct SimOptions {
    std::string link;    // symlink to the device; empty for none
    std::string capture; // a built-in capture ("demo", "full") or a capture file
    std::string version = kDefaultVersion;
    bool pace = false;
    FaultMode fault = FaultMode::None;
    int faultTable = 0; // --fault-table: the one "X" reply the fault shapes; 0 for every reply
    EdgeMoves moves;    // --jitter, --seed, --shift-edge
    bool help = false;
};

struct ParsedArguments {
    SimOptions options;
    std::string error; // empty when the arguments are valid
};

// The arguments after the program name. Each option takes its value as the next argument or
// after "=" ("--link PATH" or "--link=PATH").
ParsedArguments parseSimArguments(const std::vector<std::string>& arguments);

std::string simUsage();

} // namespace probesim
