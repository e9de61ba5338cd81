#pragma once

#include <optional>
#include <string>

namespace probe {

// Why a command failed, as a value that travels with its result: what kind of failure, and its
// text (UTF-8), which names the command, the device or the reply and is what the operator sees.
struct CommandError {
    enum class Kind {
        Reply,      // a reply that cannot be read (ReplyError)
        Port,       // a command that could not be written, a port not open (PortError)
        DeviceGone, // the device went away (DeviceGone)
        Other,      // anything else a step raised
    };
    Kind kind = Kind::Other;
    std::string text;
    std::string device; // DeviceGone's

    // The exception being handled, as a value; called in a catch block only.
    static CommandError ofCurrentException();
    // Raises it again as the exception of its kind, for callers that report failures by
    // catching them (ReplyError, PortError, DeviceGone, else std::runtime_error).
    [[noreturn]] void raise() const;

    bool operator==(const CommandError&) const = default;
};

using CommandFailure = std::optional<CommandError>;

} // namespace probe
