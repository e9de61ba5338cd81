#pragma once

#include <QString>

namespace ui {

class SettingsStore;

// The serial device of the probe: the settings' "Probe"/"Device" when set (a USB adapter, the
// virtual probe), else the system's first serial port (firstSerialPort).
QString probeDevice(const SettingsStore& store);
QString firstSerialPort();

} // namespace ui
