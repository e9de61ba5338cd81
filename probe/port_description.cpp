/*
 * Formats a port's USB ids and its full listing line; portLine passes the free texts through
 * field, while the ids from usbIds can hold no control characters.
 */
#include "probe/port_description.h"

#include <array>
#include <cstdio>

namespace probe {

namespace {

std::string hex4(const std::optional<std::uint16_t>& id) {
    if (!id) {
        return "????";
    }
    // Four digits and the closing null: 0x403 becomes "0403".
    std::array<char, 5> text{};
    std::snprintf(text.data(), text.size(), "%04x", static_cast<unsigned>(*id));
    return text.data();
}

std::string field(std::string text) {
    for (char& c : text) {
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and be
        // blanked.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            c = ' ';
        }
    }
    return text;
}

} // namespace

std::string usbIds(const PortDescription& port) {
    if (!port.vendorId && !port.productId) {
        return {};
    }
    return hex4(port.vendorId) + ":" + hex4(port.productId);
}

std::string portLine(const PortDescription& port) {
    return field(port.device) + '\t' + field(port.description) + '\t' + field(port.manufacturer) +
           '\t' + usbIds(port) + '\t' + field(port.serialNumber);
}

} // namespace probe
