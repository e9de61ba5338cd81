#pragma once

#include "capture/round_spread.h"

#include <string>
#include <vector>

// The run-to-run statistics of repeated captures as text lines (UTF-8).
namespace reports {

// Per channel active in some round, in order: the rounds it was active in and its edges (in
// each, or round by round when they differ); then its period, high time, low time, frequency
// and duty cycle, each as minimum, mean, maximum and standard deviation over the rounds that
// show it, and in how many of them when not in all.
std::vector<std::string> roundSpreadLines(const capture::RoundSpreads& spreads);

} // namespace reports
