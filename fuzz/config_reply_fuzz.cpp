// The "C" reply: either a ReplyError, or three options bytes that the probe's own way of
// writing them gives back unchanged.
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "probe/config_reply.h"
#include "probe/reply_error.h"
#include "tools/probe-sim/wire_format.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = fuzz::lines({reinterpret_cast<const char*>(data), size});
    probe::ConfigBytes bytes{};
    try {
        bytes = probe::parseConfigReply(lines);
    } catch (const probe::ReplyError& e) {
        FUZZ_CHECK(std::string(e.what()).size() > 0);
        return 0;
    }
    FUZZ_CHECK(!lines.empty());

    probesim::OptionCodes codes{};
    for (std::size_t ch = 0; ch < bytes.size(); ++ch) {
        codes[ch] = static_cast<std::uint8_t>(bytes[ch] + 1);
    }
    const std::string frame = probesim::configFrame(codes);
    // A code of 0 stands for optionsByte 255, which the probe writes as 0.
    FUZZ_CHECK(probe::parseConfigReply({frame}) == bytes);

    capture::Channels channels{};
    probe::applyConfigBytes(channels, bytes);
    for (std::size_t ch = 0; ch < bytes.size(); ++ch) {
        FUZZ_CHECK(channels[ch].optionsByte == bytes[ch]);
        FUZZ_CHECK(channels[ch].active == ((bytes[ch] & capture::kActiveBit) != 0));
    }
    return 0;
}
