/*
 * One table ties each fault mode to its command-line name, and both lookups scan it, so parsing
 * and printing agree.
 */
#include "tools/probe-sim/fault_mode.h"

#include <array>
#include <utility>

namespace probesim {

namespace {

// A new mode needs a row here, or parseFaultMode rejects its name and faultModeName calls it
// "none". The size must match the rows: spare ones would be None with an empty name.
constexpr std::array<std::pair<FaultMode, std::string_view>, 14> kNames{{
    {FaultMode::None, "none"},
    {FaultMode::Silent, "silent"},
    {FaultMode::NoEnd, "no-end"},
    {FaultMode::Split, "split"},
    {FaultMode::Garbage, "garbage"},
    {FaultMode::OpenFrame, "open-frame"},
    {FaultMode::Malformed, "malformed"},
    {FaultMode::HangUp, "hangup"},
    {FaultMode::Stall, "stall"},
    {FaultMode::Endless, "endless"},
    {FaultMode::DoubleEnd, "double-end"},
    {FaultMode::Stray, "stray"},
    {FaultMode::Flood, "flood"},
    {FaultMode::FloodEmpty, "flood-empty"},
}};

} // namespace

std::optional<FaultMode> parseFaultMode(std::string_view name) {
    for (const auto& [mode, text] : kNames) {
        if (text == name) {
            return mode;
        }
    }
    return std::nullopt;
}

std::string_view faultModeName(FaultMode mode) {
    for (const auto& [known, text] : kNames) {
        if (known == mode) {
            return text;
        }
    }
    return "none";
}

} // namespace probesim
