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

// Why a command is refused while another is under way: one command at a time.
inline constexpr char kCommandWaitingText[] = "Ya hay una orden esperando la respuesta de la sonda";

// The probe's device went away while its port was open (unplugged, or the peer hung up): the
// same case whatever command was running or about to be sent. The port has been closed;
// opening it anew is the way back.
class DeviceGone : public PortError {
public:
    explicit DeviceGone(const std::string& device)
        : PortError(deviceGoneText(device)), m_device(device) {}

    const std::string& device() const { return m_device; }

    static std::string deviceGoneText(const std::string& device) {
        return "El dispositivo de la sonda " + device + " ha desaparecido";
    }

private:
    std::string m_device;
};

} // namespace probe
