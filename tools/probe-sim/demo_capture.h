#pragma once

#include "tools/probe-sim/wire_format.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace probesim {

// The built-in captures. The demo, about one second long:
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

// A full table, about six seconds long, every channel with exactly kEdgeCapacity (192) rising
// and 192 falling edges, so the "X" reply is 576 lines (20.7 kB, about 11 s at 19200 baud):
//   channel 1: a 40 Hz clock (12.5 ms high, 12.5 ms low), 192 periods;
//   channel 2: a 32 Hz PWM whose duty sweeps from 10 % up to 90 % and back, 192 periods;
//   channel 3: idle high, 24 bursts of eight low pulses 1 ms apart, 250 ms between bursts,
//              each pulse 300 us (a 0) or 700 us (a 1) long, a byte per burst.
// The options are the demo's.
DemoSignals fullSignals();
std::vector<std::string> fullEdgeFrames();

// The table of a built-in capture by name, "demo" or "full"; nullopt for any other name.
std::optional<std::vector<std::string>> builtInCapture(std::string_view name);

// The demo's options: channel 1 active, rising edge, trigger; channel 2 active, rising edge;
// channel 3 active, falling edge.
OptionCodes demoOptionCodes();

} // namespace probesim
