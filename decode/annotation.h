#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What decoding a capture gives back: the decoders' annotations, in the capture's own ticks.
namespace decode {

struct Annotation {
    std::string decoder;        // the decoder instance's name: "uart", "i2c", "eeprom24xx"
    int stack = 0;              // which stack asked for it, from 0, in the order they were given
    int channel = 0;            // the channel (0..2) it is drawn along: its stack's first one
    std::string row;            // the decoder's annotation row, "rx-data"
    std::string className;      // the annotation class, "rx-data"
    std::int64_t startTick = 0; // 0.2 µs each, like the edges
    std::int64_t endTick = 0;
    std::vector<std::string> texts; // longest first, as the decoder gives them

    double startUs() const { return static_cast<double>(startTick) * 0.2; }
    double endUs() const { return static_cast<double>(endTick) * 0.2; }
    // The first text, or "" when the decoder gave none.
    const std::string& text() const {
        static const std::string kNone;
        return texts.empty() ? kNone : texts.front();
    }
    bool operator==(const Annotation&) const = default;
};

// A decoder that stopped with an error while it ran: the rest of the capture is not decoded
// by its stack, the other stacks' annotations stand.
struct DecoderFailure {
    int stack = 0;
    std::string decoder;
    std::int64_t reachedTick = 0; // how far the samples had been sent
    std::string message;          // the library's words

    bool operator==(const DecoderFailure&) const = default;
};

struct Decoded {
    std::uint64_t samplerateHz = 0;
    std::int64_t ticksPerSample = 1;
    std::vector<Annotation> annotations;
    std::vector<DecoderFailure> failures;

    bool operator==(const Decoded&) const = default;
};

} // namespace decode
