#pragma once

#include <string>
#include <vector>

namespace capture_test {

// The statistics lines of the virtual probe's demo, as its known waveforms give them: channel 1
// a 100 Hz square wave of 100 pulses, 5 ms high and 5 ms low; channel 2 a 50 Hz PWM of 50
// pulses whose high time sweeps from 2 ms (10 %) to 18 ms (90 %) and back; channel 3 idle high
// with four bursts, 250 ms apart, of eight 600 us low pulses 1 ms apart, so its highs are
// 400 us within a burst and 242.4 ms between bursts.
inline const std::vector<std::string> kDemoStatisticsLines{
    "Canal1: 200 flancos, 100 pulsos, 99 periodos completos",
    "  alto: mín 5 ms, medio 5 ms, máx 5 ms",
    "  bajo: mín 5 ms, medio 5 ms, máx 5 ms",
    "  periodo medio 10 ms, 100 Hz, ciclo de trabajo 50 %",
    "Canal2: 100 flancos, 50 pulsos, 49 periodos completos",
    "  alto: mín 2 ms, medio 9.936 ms, máx 18 ms",
    "  bajo: mín 2 ms, medio 9.902 ms, máx 18 ms",
    "  periodo medio 20 ms, 50 Hz, ciclo de trabajo 50.5 %",
    "Canal3: 64 flancos, 32 pulsos, 31 periodos completos",
    "  alto: mín 400 µs, medio 23.819 ms, máx 242.4 ms",
    "  bajo: mín 600 µs, medio 600 µs, máx 600 µs",
    "  periodo medio 24.419 ms, 40.95 Hz, ciclo de trabajo 97.5 %",
};

} // namespace capture_test
