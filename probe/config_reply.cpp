/*
 * Decodes the options bytes from fixed columns of a reply and, as a separate step, puts them into
 * the channels. Parsing works on a local array, so a throw leaves the caller's channels as they
 * were.
 */
#include "probe/config_reply.h"

#include "probe/reply_error.h"
#include "text/field_text.h"
#include "text/integers.h"

namespace probe {

namespace {

constexpr std::size_t kFieldWidth = 3;
constexpr std::array<std::size_t, capture::kChannelCount> kFirstColumn = {3, 7, 11};

} // namespace

ConfigBytes parseConfigReply(const std::vector<std::string>& lines) {
    if (lines.empty()) {
        throw ReplyError("List index out of bounds (0)");
    }
    const std::string& line = lines.front();
    ConfigBytes bytes{};
    for (int ch = 0; ch < capture::kChannelCount; ++ch) {
        const std::string field = text::strippedField(line, kFirstColumn[ch], kFieldWidth);
        const std::optional<std::int32_t> value = text::replyInteger(field);
        if (!value) {
            throw ReplyError(text::invalidIntegerMessage(field));
        }
        // The probe sends optionsByte + 1; unsigned arithmetic keeps the low 8 bits of v - 1.
        bytes[ch] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(*value) - 1u);
    }
    return bytes;
}

void applyConfigBytes(capture::Channels& channels, const ConfigBytes& bytes) {
    for (int ch = 0; ch < capture::kChannelCount; ++ch) {
        // The byte is stored first because unpackOptions takes the flags from it.
        channels[ch].optionsByte = bytes[ch];
        capture::unpackOptions(channels[ch]);
    }
}

} // namespace probe
