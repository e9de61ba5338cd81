// The "X" reply's lines: either a ReplyError naming a line, or every half in the channel its
// digit names, in order, up to the table's size, and the rest counted as dropped.
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "probe/reply_error.h"
#include "probe/value_table.h"
#include "reports/values_report.h"
#include "text/field_text.h"
#include "text/integers.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Half {
    std::size_t digit;     // column of the channel digit
    std::size_t overflows; // columns of the two counts, five wide
    std::size_t ticks;
};
constexpr std::array<Half, 2> kHalves{{{7, 9, 15}, {21, 23, 29}}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = fuzz::lines({reinterpret_cast<const char*>(data), size});

    // What the table must be, worked out half by half.
    using Stamps = std::vector<std::pair<std::int32_t, std::int32_t>>;
    std::array<std::array<Stamps, 2>, capture::kChannelCount> expected;
    bool malformed = false;
    for (const std::string& line : lines) {
        for (std::size_t kind = 0; kind < kHalves.size(); ++kind) {
            const std::string digit = text::strippedField(line, kHalves[kind].digit, 1);
            if (digit != "1" && digit != "2" && digit != "3") {
                continue;
            }
            const auto overflows =
                text::replyInteger(text::strippedField(line, kHalves[kind].overflows, 5));
            const auto ticks =
                text::replyInteger(text::strippedField(line, kHalves[kind].ticks, 5));
            if (!overflows || !ticks) {
                malformed = true;
                continue;
            }
            expected[static_cast<std::size_t>(digit[0] - '1')][kind].emplace_back(*overflows,
                                                                                  *ticks);
        }
    }

    probe::ValueTable table;
    try {
        table = probe::parseValueTable(lines);
    } catch (const probe::ReplyError& e) {
        FUZZ_CHECK(malformed);
        FUZZ_CHECK(std::string(e.what()).rfind("Línea ", 0) == 0);
        return 0;
    }
    FUZZ_CHECK(!malformed);
    for (std::size_t ch = 0; ch < capture::kChannelCount; ++ch) {
        for (std::size_t kind = 0; kind < 2; ++kind) {
            const Stamps& stamps = expected[ch][kind];
            const int kept = std::min<int>(static_cast<int>(stamps.size()), capture::kEdgeCapacity);
            const int dropped = kind == 0 ? table.droppedRising[ch] : table.droppedFalling[ch];
            FUZZ_CHECK(dropped == static_cast<int>(stamps.size()) - kept);
            for (int row = 0; row < capture::kEdgeCapacity; ++row) {
                const capture::EdgePair& pair = table.edges[ch][static_cast<std::size_t>(row)];
                const auto got = kind == 0 ? std::pair(pair.risingOverflows, pair.risingTicks)
                                           : std::pair(pair.fallingOverflows, pair.fallingTicks);
                const auto want = row < kept ? stamps[static_cast<std::size_t>(row)]
                                             : std::pair<std::int32_t, std::int32_t>(0, 0);
                FUZZ_CHECK(got == want);
            }
        }
    }

    // Whatever the probe sent, the window's report of it can be built.
    capture::Channels channels{};
    for (capture::ChannelRecord& channel : channels) {
        channel.active = channel.rising = channel.falling = true;
    }
    probe::applyValueTable(channels, table);
    FUZZ_CHECK(!reports::valuesReport(channels).empty());
    return 0;
}
