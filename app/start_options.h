#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// The window program's command line, as a plain struct.
struct StartOptions {
    enum class Outcome { Run, Help, Usage };
    Outcome outcome = Outcome::Run;
    std::optional<std::string> port; // --port DEVICE: this run's device, not stored
    bool download = false;           // press "Conectar", then "Descargar", once started
    bool quitAfterStart = false;     // start (and download), report errors on stderr, quit
    std::string error;               // Usage: what was wrong, one line
};

// The arguments after the program name, once Qt has taken its own ("-platform offscreen").
// Each option with a value takes it as the next argument or after "=". "--help" or "-h"
// anywhere wins, so it can be asked for before Qt, which needs a display, has looked.
StartOptions parseStartOptions(const std::vector<std::string>& arguments);

// The usage, in Spanish like everything the program says.
std::string startUsage();

} // namespace app
