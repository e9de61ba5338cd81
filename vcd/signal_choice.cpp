/*
 * Fills a signal map either from the remembered names or by searching for the Canal names, never
 * from both: one remembered name rules out the search for every channel.
 */
#include "vcd/signal_choice.h"

#include <algorithm>

namespace vcd {

namespace {

// The one name whose last part is tail; empty when none or several are.
std::string onlyEndingIn(const std::vector<std::string>& names, const std::string& tail) {
    std::string found;
    for (const std::string& name : names) {
        // The tail must be the whole name or follow a dot: "top.Canal1" ends in "Canal1",
        // "top.MiCanal1" does not. The size test comes first, as it keeps the subtractions from
        // wrapping.
        const bool ends =
            name == tail || (name.size() > tail.size() &&
                             name.compare(name.size() - tail.size(), tail.size(), tail) == 0 &&
                             name[name.size() - tail.size() - 1] == '.');
        if (ends) {
            if (!found.empty()) {
                return {};
            }
            found = name;
        }
    }
    return found;
}

} // namespace

SignalMap proposedMap(const std::vector<std::string>& names, const SignalMap& remembered) {
    SignalMap proposed;
    const bool anyRemembered = std::any_of(remembered.begin(), remembered.end(),
                                           [](const std::string& name) { return !name.empty(); });
    for (std::size_t c = 0; c < proposed.size(); ++c) {
        if (anyRemembered) {
            // A remembered signal that is gone leaves its channel empty.
            if (std::find(names.begin(), names.end(), remembered[c]) != names.end()) {
                proposed[c] = remembered[c];
            }
        } else {
            proposed[c] = onlyEndingIn(names, "Canal" + std::to_string(c + 1));
        }
    }
    return proposed;
}

} // namespace vcd
