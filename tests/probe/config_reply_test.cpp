/*
 * Checks both directions of the channel configuration. The first line of a reply gives three
 * bytes, one per channel, each one less than the number sent, modulo 256; applying them sets the
 * channel's byte and unpacks its flags. The upload side adds the one back. Parsing finishes or
 * throws before a channel is touched, and the firmware version is read from the first frame of its
 * own reply.
 */
#include "probe/config_reply.h"
#include "probe/config_upload.h"
#include "probe/firmware_version.h"
#include "probe/reply_error.h"

#include <gtest/gtest.h>

#include <optional>

using namespace probe;
using Lines = std::vector<std::string>;

TEST(ParseConfigReply, FieldsToConfigBytes) {
    struct Case {
        Lines lines;
        std::optional<ConfigBytes> bytes;
        std::string error;
    };
    // Each byte is the field less one, cut to eight bits: 000 gives 255, 257 gives 0, and -01
    // gives -2, so 254. A field has at most three characters, so a short third field takes in the
    // closing brace and fails as '1}'. The xxx line shows that lines after the first are not
    // parsed.
    const Case cases[] = {
        {{"{ 001 000 193}"}, ConfigBytes{0, 255, 192}, ""},
        {{"{ 256 257 249}"}, ConfigBytes{255, 0, 248}, ""},
        {{"{  17  09 -01}"}, ConfigBytes{16, 8, 254}, ""},
        {{"{\t17\r009\n001 and more}"}, ConfigBytes{16, 8, 0}, ""},
        {{"{ 129 001 001}", "{ xxx xxx xxx}"}, ConfigBytes{128, 0, 0}, ""},
        {{}, std::nullopt, "List index out of bounds (0)"},
        {{"{ 001 0x1 001}"}, std::nullopt, "'0x1' is not a valid integer value"},
        {{"{ 001 001 2a}"}, std::nullopt, "'2a}' is not a valid integer value"},
        {{"{ 001 002}"}, std::nullopt, "'' is not a valid integer value"},
        {{"{ 001 001 1}"}, std::nullopt, "'1}' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        const std::string name = c.lines.empty() ? "(no line)" : c.lines.front();
        if (c.bytes) {
            EXPECT_EQ(parseConfigReply(c.lines), *c.bytes) << name;
            continue;
        }
        try {
            parseConfigReply(c.lines);
            // Without this, a bad reply that parsed quietly would pass the case.
            ADD_FAILURE() << name << " parsed";
        } catch (const ReplyError& e) {
            EXPECT_EQ(e.what(), c.error) << name;
        }
    }
}

TEST(ParseConfigReply, BadLaterFieldLeavesEveryChannelAsItWas) {
    capture::Channels channels{};
    channels[0].active = true;
    capture::packOptions(channels[0]);
    const capture::Channels before = channels;

    // Channel 1's field is good; the failure comes at channel 3.
    EXPECT_THROW(applyConfigBytes(channels, parseConfigReply({"{ 001 249 abc}"})), ReplyError);
    for (int ch = 0; ch < capture::kChannelCount; ++ch) {
        EXPECT_EQ(channels[ch].optionsByte, before[ch].optionsByte);
        EXPECT_EQ(channels[ch].active, before[ch].active);
    }
}

TEST(ApplyConfigBytes, SetsByteAndUnpacksFlags) {
    capture::Channels channels{};
    channels[0].active = channels[0].rising = channels[0].falling = true;
    applyConfigBytes(channels, parseConfigReply({"{ 001 000 193}"}));

    EXPECT_EQ(channels[0].optionsByte, 0);
    EXPECT_FALSE(channels[0].active || channels[0].rising || channels[0].falling ||
                 channels[0].trigger || channels[0].inverted);
    EXPECT_EQ(channels[1].optionsByte, 255);
    EXPECT_TRUE(channels[1].active && channels[1].rising && channels[1].falling &&
                channels[1].trigger && channels[1].inverted);
    EXPECT_EQ(channels[2].optionsByte, 192);
    EXPECT_TRUE(channels[2].active && channels[2].rising);
    EXPECT_FALSE(channels[2].falling || channels[2].trigger || channels[2].inverted);
}

TEST(ConfigUpload, OptionsCharacterAndSentMessage) {
    // The cast is needed where char is signed: 193 would otherwise compare as -63. 255 wraps to 0,
    // which the parser turns back into 255.
    EXPECT_EQ(static_cast<unsigned char>(optionsCharacter(0)), 1);
    EXPECT_EQ(static_cast<unsigned char>(optionsCharacter(192)), 193);
    EXPECT_EQ(static_cast<unsigned char>(optionsCharacter(248)), 249);
    EXPECT_EQ(static_cast<unsigned char>(optionsCharacter(255)), 0);

    capture::Channels channels{};
    EXPECT_EQ(sentMessage(channels), "¡Enviado! Channel1=0 Channel2=0 Channel3=0");
    channels[0].optionsByte = 192;
    channels[2].optionsByte = 248;
    EXPECT_EQ(sentMessage(channels), "¡Enviado! Channel1=192 Channel2=0 Channel3=248");
}

TEST(FirmwareVersion, FirstFrameContent) {
    EXPECT_EQ(firmwareVersion({"{V3}", "{V9}"}), "V3");
    EXPECT_EQ(firmwareVersion({"{}"}), "");
    EXPECT_EQ(firmwareVersion({"{1.0 {b}"}), "1.0 {b");
    // The reply carries Latin-1, so byte F3 must come out as the UTF-8 "ó". An empty frame gives
    // an empty version, while no line at all gives no version.
    EXPECT_EQ(firmwareVersion({"{Versi\xf3n}"}), "Versión");
    EXPECT_EQ(firmwareVersion({}), std::nullopt);
}
