#include "app/start_options.h"

#include <algorithm>

StartOptions parseStartOptions(const std::vector<std::string>& arguments) {
    StartOptions options;
    if (std::any_of(arguments.begin(), arguments.end(),
                    [](const std::string& a) { return a == "--help" || a == "-h"; })) {
        options.outcome = StartOptions::Outcome::Help;
        return options;
    }
    const auto fail = [&options](const std::string& error) {
        options.outcome = StartOptions::Outcome::Usage;
        options.error = error;
        return options;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        if (name == "--quit-after-start" && equals == std::string::npos) {
            options.quitAfterStart = true;
        } else if (name == "--port") {
            std::string value;
            if (equals != std::string::npos) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            }
            if (value.empty()) {
                return fail("--port needs a device");
            }
            if (options.port) {
                return fail("--port is given twice");
            }
            options.port = value;
        } else {
            return fail("unknown argument '" + arg + "'");
        }
    }
    return options;
}

std::string startUsage() {
    return R"(usage: quonstrel [--port DEVICE] [--quit-after-start] [Qt options]
  --port DEVICE       the probe's serial device for this run; the stored one
                      ("Preferencias" > "Puerto de la sonda...") is left as it is
  --quit-after-start  open the window, run the start-up and quit: errors go to
                      standard error instead of a box, the settings file in use to
                      standard output; exit status 1 when an error was reported
  --help              print this text
)";
}
