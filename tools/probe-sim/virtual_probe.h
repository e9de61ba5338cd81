#pragma once

#include "tools/probe-sim/edge_moves.h"
#include "tools/probe-sim/fault_mode.h"
#include "tools/probe-sim/reply.h"
#include "tools/probe-sim/wire_format.h"

#include <optional>
#include <string>
#include <vector>

namespace probesim {

inline constexpr const char* kDefaultVersion = "QSIM-1.0";

struct ProbeSetup {
    std::string version = kDefaultVersion;
    OptionCodes options{};
    std::vector<std::string> table; // the "X" reply's lines
    FaultMode fault = FaultMode::None;
    // Not 0: the fault shapes only the faultTable-th "X" reply (from 1); every other reply is
    // clean, as a board that fails one download among many.
    int faultTable = 0;
    EdgeMoves moves; // applied to the table at each "X", with new jitter each time
};

// The probe's side of the line, one received byte at a time:
//   "W"           its version frame, "^"
//   "R"           empties its table, "^"
//   "C"           its options line, "^"
//   "1" "2" "3"   "^"; the next byte, whatever it is, is that channel's options character,
//                 stored and answered with "^"
//   "X"           its table (its edges moved as setup.moves asks), each line followed by
//                 CR LF, then "^"
// Any other byte is ignored. The fault mode shapes every reply (or the one table reply that
// setup.faultTable names); the state changes as usual.
class VirtualProbe {
public:
    explicit VirtualProbe(ProbeSetup setup);

    Reply receive(char byte);

    const OptionCodes& options() const { return m_setup.options; }
    const std::vector<std::string>& table() const { return m_setup.table; }

private:
    Reply answer(ReplyKind kind, std::vector<std::string> frames = {},
                 std::string separator = {}) const;

    ProbeSetup m_setup;
    EdgeMover m_mover;
    std::optional<int> m_optionsFor; // channel index waiting for its options character
    int m_tablesSent = 0;
};

} // namespace probesim
