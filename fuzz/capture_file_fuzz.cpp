// The capture file: any text either gives the first line found wrong, or channels that write
// back as a file reading the same.
#include "capture/capture_file.h"
#include "fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool sameChannels(const capture::TChannels& a, const capture::TChannels& b) {
    for (std::size_t ch = 0; ch < a.size(); ++ch) {
        const capture::TChannelData& x = a[ch];
        const capture::TChannelData& y = b[ch];
        if (x.Active != y.Active || x.Raise != y.Raise || x.Fall != y.Fall ||
            x.Trigger != y.Trigger || x.Invert != y.Invert || x.ConfigByte != y.ConfigByte ||
            x.Edges != y.Edges) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const capture::CaptureFileContents read = capture::ParseCaptureFile(text);
    if (!read.channels) {
        FUZZ_CHECK(read.error.line >= 1);
        FUZZ_CHECK(!read.error.reason.empty());
        FUZZ_CHECK(!capture::CaptureFileErrorText("f", read.error).empty());
        return 0;
    }
    const std::string written = capture::CaptureFileText(*read.channels);
    const capture::CaptureFileContents again = capture::ParseCaptureFile(written);
    FUZZ_CHECK(again.channels.has_value());
    FUZZ_CHECK(sameChannels(*again.channels, *read.channels));
    FUZZ_CHECK(capture::CaptureFileText(*again.channels) == written);
    return 0;
}
