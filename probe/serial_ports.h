#pragma once

#include "probe/port_description.h"

#include <vector>

namespace probe {

// The serial ports the system reports now (Qt SerialPort's list), sorted by device. Empty on a
// machine without any.
std::vector<PortDescription> systemSerialPorts();

} // namespace probe
