#pragma once

#include <QString>

class SettingsStore;

// The serial device of the probe: the settings' "Probe"/"Device" when set (a USB adapter, the
// virtual probe), else the platform's first serial port.
QString ProbeDevice(const SettingsStore& store);
QString FirstSerialPort();
