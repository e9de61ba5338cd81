#pragma once

#include "tools/probe-sim/wire_format.h"

#include <string>
#include <vector>

namespace probesim {

// The built-in capture, about one second long:
//   channel 1: a steady 100 Hz square wave (5 ms high, 5 ms low), 100 periods;
//   channel 2: a 50 Hz PWM whose duty sweeps from 10 % up to 90 % and back, 50 periods;
//   channel 3: idle high, four bursts of eight 600 us low pulses, 250 ms apart.
// Channels 1 and 2 are recorded from a rising edge, channel 3 from a falling one.
struct DemoSignals {
    std::vector<EdgeStamp> rising;  // all channels, in time order
    std::vector<EdgeStamp> falling; // all channels, in time order
};

DemoSignals demoSignals();

// The demo's table lines as the "X" reply carries them.
std::vector<std::string> demoEdgeFrames();

// The demo's options: channel 1 active, rising edge, trigger; channel 2 active, rising edge;
// channel 3 active, falling edge.
OptionCodes demoOptionCodes();

} // namespace probesim
