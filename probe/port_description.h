#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace probe {

// A serial port as the system reports it. Texts are UTF-8; any may be empty.
struct PortDescription {
    std::string device; // "/dev/ttyUSB0"
    std::string description;
    std::string manufacturer;
    std::string serialNumber;
    std::optional<std::uint16_t> vendorId;
    std::optional<std::uint16_t> productId;

    bool operator==(const PortDescription&) const = default;
};

// "0403:6001", the USB vendor and product ids in four hexadecimal digits each; empty when the
// port reports neither. An id it does not report is "????".
std::string usbIds(const PortDescription& port);

// The port on one line, for a listing a script can cut: the device, description, maker, USB ids
// and serial number, separated by tabs; an empty field stays empty. Control characters (a tab
// or line break in a device's own strings) become blanks, so the line stays one line of five
// fields.
std::string portLine(const PortDescription& port);

} // namespace probe
