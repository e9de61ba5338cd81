/*
 * Encodes an options byte for sending, with the offset of one that parseConfigReply takes off
 * again, and words a message listing the bytes without that offset.
 */
#include "probe/config_upload.h"

namespace probe {

char optionsCharacter(std::uint8_t configByte) {
    return static_cast<char>(static_cast<std::uint8_t>(configByte + 1));
}

std::string sentMessage(const capture::Channels& channels) {
    std::string text = "¡Enviado!";
    for (int ch = 0; ch < capture::kChannelCount; ++ch) {
        text +=
            " Channel" + std::to_string(ch + 1) + "=" + std::to_string(channels[ch].optionsByte);
    }
    return text;
}

} // namespace probe
