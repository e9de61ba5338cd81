#pragma once

#include "capture/capture_marks.h"
#include "capture/channel_data.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The capture file (".qcap"): the three channels' options and edge tables as plain text,
// laid out in docs/capture-format.md.
namespace capture {

// Version 1 holds the channels alone; version 2 adds the marks. A capture without marks is
// still written as version 1, so it reads in every program that reads captures.
inline constexpr int kCaptureFileVersion = 2;
inline constexpr int kFirstVersionWithMarks = 2;

// A sound capture file is under 40 KB; anything past this is refused before it is read.
inline constexpr std::int64_t kMaxCaptureFileBytes = 1 << 20;

// The file's whole text for these channels. Every field is written, so reading it back gives
// the same flags and the same 192 rows per channel (optionsByte is packed from the flags).
std::string captureFileText(const Channels& channels);
// The same with the marks, in their order, after the channels (version 2); with no marks the
// text is the one above, byte for byte.
std::string captureFileText(const Channels& channels, const CaptureMarks& marks);

struct CaptureFileError {
    int line = 0;       // 1-based; one past the last line when the file ends too soon
    std::string reason; // UTF-8
};

struct CaptureFileContents {
    std::optional<Channels> channels; // set only when the whole file is sound
    CaptureMarks marks;               // in file order; none when channels is not set
    CaptureFileError error;           // set when channels is not
};

// Reads a capture file's text. A file that is not a capture file, is damaged or truncated, or
// comes from a newer format version gives no channels and the first line found wrong.
CaptureFileContents parseCaptureFile(std::string_view text);

// "<file>, línea <n>: <reason>", for the error box and the command line.
std::string captureFileErrorText(const std::string& fileName, const CaptureFileError& error);

} // namespace capture
