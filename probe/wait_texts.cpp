/*
 * Builds the Spanish log phrases for waits that reached their limit, with one shared way to write
 * the time.
 */
#include "probe/wait_texts.h"

namespace probe {

namespace {

std::string durationText(int ms) {
    // 60000 gives "60 s", 1500 gives "1500 ms".
    if (ms % 1000 == 0) {
        return std::to_string(ms / 1000) + " s";
    }
    return std::to_string(ms) + " ms";
}

} // namespace

std::string replyLimitText(int limitMs) {
    return "la respuesta no terminó en " + durationText(limitMs);
}

std::string busyLineText(int limitMs) {
    return "la sonda no dejó de transmitir en " + durationText(limitMs);
}

} // namespace probe
