#pragma once

#include <string>

namespace display {

// A number as the log shows it: the shortest form of up to 15 significant digits, "." as the
// decimal separator, no decimals for whole values (1.5, 35000, -700); exponent form ("1E20",
// "1.5E-7") only below 0.00001 or from 15 integer digits on.
std::string formatGeneralFloat(double value);

} // namespace display
