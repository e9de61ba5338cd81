#pragma once

#include <string>

// Times and frequencies for people to read, "." as the decimal point, trailing zeros dropped.
namespace reports {

// Below 1 ms in µs to a tenth ("0.2 µs", "600 µs"); below 1 s in ms to the microsecond
// ("5 ms", "1.234 ms"); from 1 s on in s to the microsecond ("1.5 s"). The unit is chosen after
// rounding, so 999.96 µs reads "1 ms". UTF-8.
std::string durationText(double us);

// Four significant digits in Hz, kHz or MHz, chosen after rounding: "100 Hz", "810.4 Hz",
// "1 kHz", "2.5 MHz".
std::string frequencyText(double hz);

// A percentage to a tenth: "50 %", "33.3 %".
std::string percentText(double percent);

// A small spread of percentages, which a tenth would round to nothing: as percentText from
// 1 %, below it to two significant digits ("0.042 %").
std::string spreadPercentText(double percent);

} // namespace reports
