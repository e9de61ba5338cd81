/*
 * Checks how one signal name per channel is proposed from the names on offer and a remembered
 * choice, which is taken as a whole when it holds a name.
 */
#include "vcd/signal_choice.h"

#include <gtest/gtest.h>

namespace {

TEST(ProposedMap, TheRememberedChoiceElseOurOwnNames) {
    const std::vector<std::string> own{"Sonda.Canal1", "Sonda.Canal2", "Sonda.Canal3"};
    // Without a remembered choice channel 1 stays empty here, because tb.u.Canal1 and tb.v.Canal1
    // fit it equally well. With one, tb.leds[2] is dropped, since only bits 1 and 0 are on offer.
    const std::vector<std::string> sim{"tb.sig", "tb.leds[1]", "tb.leds[0]", "tb.u.Canal1",
                                       "tb.v.Canal1"};
    const struct {
        const char* name;
        std::vector<std::string> names;
        vcd::SignalMap remembered;
        vcd::SignalMap proposed;
    } cases[] = {
        {"our own export", own, {}, {"Sonda.Canal1", "Sonda.Canal2", "Sonda.Canal3"}},
        {"remembered, one gone since", sim, {"tb.sig", "tb.leds[2]", ""}, {"tb.sig", "", ""}},
        {"a remembered choice wins over the names",
         own,
         {"", "Sonda.Canal1", ""},
         {"", "Sonda.Canal1", ""}},
        {"two signals end in Canal1: neither", sim, {}, {"", "", ""}},
        {"nothing to choose", {}, {"a", "b", "c"}, {"", "", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vcd::proposedMap(c.names, c.remembered), c.proposed) << c.name;
    }
}

} // namespace
