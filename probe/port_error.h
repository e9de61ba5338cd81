#pragma once

#include <stdexcept>
#include <string>

namespace probe {

// The serial port cannot be opened or used. The message (UTF-8) names the device and the
// reason and is what the operator sees.
class PortError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace probe
