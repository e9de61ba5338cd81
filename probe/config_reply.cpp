#include "probe/config_reply.h"

#include "probe/reply_error.h"
#include "text/field_text.h"

namespace probe {

namespace {

constexpr std::size_t kFieldWidth = 3;
constexpr std::array<std::size_t, capture::ChannelCount> kFirstColumn = {3, 7, 11};

} // namespace

ConfigBytes ParseConfigReply(const std::vector<std::string>& lines) {
    if (lines.empty()) {
        throw ReplyError("List index out of bounds (0)");
    }
    const std::string& line = lines.front();
    ConfigBytes bytes{};
    for (int ch = 0; ch < capture::ChannelCount; ++ch) {
        const std::string field =
            text::StripField(text::CopyField(line, kFirstColumn[ch], kFieldWidth));
        const std::optional<std::int32_t> value = text::StrToInt(field);
        if (!value) {
            throw ReplyError(text::InvalidIntegerMessage(field));
        }
        // The probe sends ConfigByte + 1; unsigned arithmetic keeps the low 8 bits of v - 1.
        bytes[ch] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(*value) - 1u);
    }
    return bytes;
}

void ApplyConfigBytes(capture::TChannels& channels, const ConfigBytes& bytes) {
    for (int ch = 0; ch < capture::ChannelCount; ++ch) {
        channels[ch].ConfigByte = bytes[ch];
        capture::UnpackChannelConfig(channels[ch]);
    }
}

} // namespace probe
