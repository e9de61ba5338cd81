#pragma once

#include <string>
#include <vector>

// What the decoder library says of one decoder: its channels, options and annotation rows.
namespace decode {

struct DecoderChannel {
    std::string id; // the key a user assigns: "rx", "scl"
    std::string name;
    std::string description;
    bool required = true;

    bool operator==(const DecoderChannel&) const = default;
};

struct DecoderOption {
    std::string id;
    std::string description;
    std::string defaultValue;        // as text: "9600", "lsb-first"
    std::vector<std::string> values; // the only ones allowed, when the decoder lists them

    bool operator==(const DecoderOption&) const = default;
};

struct DecoderRow {
    std::string id;
    std::string description;

    bool operator==(const DecoderRow&) const = default;
};

struct DecoderInfo {
    std::string id;
    std::string name;
    std::string longName;
    std::string description;
    std::vector<std::string> inputs; // "logic" for one that reads channels
    std::vector<std::string> outputs;
    std::vector<DecoderChannel> channels;
    std::vector<DecoderOption> options;
    std::vector<DecoderRow> rows;

    // Whether it reads logic channels and needs no more than three.
    bool readsChannels() const;
    bool fitsThreeChannels() const;
    bool operator==(const DecoderInfo&) const = default;
};

// The decoders a user of this probe can choose: those that read at most three channels, and
// those stacked on another decoder. In id order.
std::vector<DecoderInfo> usableDecoders(std::vector<DecoderInfo> all);

// The "decoders" listing: per decoder a line "id  long name: description", its channels
// ("   canales: rx (obligatorio), tx") and one line per option with its default and values.
std::vector<std::string> decoderListing(const std::vector<DecoderInfo>& decoders);

} // namespace decode
