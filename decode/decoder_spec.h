#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a user asks a protocol decoder to do, in sigrok-cli's -P form: decoders stacked with
// ",", each an id followed by ":key=value" settings, for example
// "uart:baudrate=9600:rx=1" or "i2c:scl=1:sda=2,eeprom24xx". Which keys are channels and which
// options is the decoder library's knowledge; this only splits the text.
namespace decode {

struct DecoderSetting {
    std::string key;
    std::string value;

    bool operator==(const DecoderSetting&) const = default;
};

struct DecoderStep {
    std::string id;
    std::vector<DecoderSetting> settings;

    bool operator==(const DecoderStep&) const = default;
};

// The first step reads the channels; each later one reads the output of the one before.
struct DecoderStack {
    std::vector<DecoderStep> steps;

    bool operator==(const DecoderStack&) const = default;
};

struct ParsedStack {
    std::optional<DecoderStack> stack; // set when the text is sound
    std::string error;                 // Spanish, when it is not
};

ParsedStack parseDecoderStack(std::string_view text);

// The stack written back in the same form.
std::string stackText(const DecoderStack& stack);

// A channel as a user names it: "1".."3" or "Canal1".."Canal3" (any letter case) give 0..2.
std::optional<int> channelIndexOf(std::string_view name);

} // namespace decode
