// The capture file: any text either gives the first line found wrong, or channels that write
// back as a file reading the same.
#include "capture/capture_file.h"
#include "fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The channel count comes from a alone, so b must have at least as many.
bool sameChannels(const capture::Channels& a, const capture::Channels& b) {
    for (std::size_t ch = 0; ch < a.size(); ++ch) {
        const capture::ChannelRecord& x = a[ch];
        const capture::ChannelRecord& y = b[ch];
        if (x.active != y.active || x.rising != y.rising || x.falling != y.falling ||
            x.trigger != y.trigger || x.inverted != y.inverted || x.optionsByte != y.optionsByte ||
            x.edges != y.edges) {
            return false;
        }
    }
    return true;
}

} // namespace

// Takes an accepted text through parse, write, parse and write again, so both a value lost in
// writing and an unstable written form show up.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const capture::CaptureFileContents read = capture::parseCaptureFile(text);
    // Refusing a text is a valid outcome, but the error must then be fit to show: a line counted
    // from 1, a reason and a message that is not empty.
    if (!read.channels) {
        FUZZ_CHECK(read.error.line >= 1);
        FUZZ_CHECK(!read.error.reason.empty());
        FUZZ_CHECK(!capture::captureFileErrorText("f", read.error).empty());
        return 0;
    }
    // The input is not compared with this text, so the parser may accept forms the writer does not
    // produce; only the second writing must match the first byte for byte.
    const std::string written = capture::captureFileText(*read.channels, read.marks);
    const capture::CaptureFileContents again = capture::parseCaptureFile(written);
    FUZZ_CHECK(again.channels.has_value());
    FUZZ_CHECK(sameChannels(*again.channels, *read.channels));
    FUZZ_CHECK(again.marks == read.marks);
    FUZZ_CHECK(capture::captureFileText(*again.channels, again.marks) == written);
    return 0;
}
