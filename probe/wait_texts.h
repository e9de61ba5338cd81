#pragma once

#include <string>

namespace probe {

// The log lines of a wait that ended because the line would not stop talking (UTF-8). The
// bound is written in whole seconds, or in milliseconds when it is not a whole number of them.

// A reply still arriving when one command's whole bound ran out:
// "la respuesta no terminó en 60 s".
std::string replyLimitText(int limitMs);

// A line that never stayed quiet long enough to send the next command:
// "la sonda no dejó de transmitir en 15 s".
std::string busyLineText(int limitMs);

} // namespace probe
