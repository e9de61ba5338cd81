/*
 * Carries a failure across callbacks as a value: the exception being handled becomes a
 * CommandError, and raise() throws the matching type again.
 */
#include "probe/command_error.h"

#include "probe/port_error.h"
#include "probe/reply_error.h"

#include <exception>
#include <stdexcept>

namespace probe {

CommandError CommandError::ofCurrentException() {
    try {
        throw;
    } catch (const DeviceGone& e) {
        // DeviceGone derives from PortError, so it is caught first; otherwise its kind and device
        // name would be lost.
        return {Kind::DeviceGone, e.what(), e.device()};
    } catch (const PortError& e) {
        return {Kind::Port, e.what(), {}};
    } catch (const ReplyError& e) {
        return {Kind::Reply, e.what(), {}};
    } catch (const std::exception& e) {
        return {Kind::Other, e.what(), {}};
    }
}

void CommandError::raise() const {
    switch (kind) {
    case Kind::Reply:
        throw ReplyError(text);
    case Kind::Port:
        throw PortError(text);
    case Kind::DeviceGone:
        // DeviceGone builds its message from the device name.
        throw DeviceGone(device);
    case Kind::Other:
        break;
    }
    throw std::runtime_error(text);
}

} // namespace probe
