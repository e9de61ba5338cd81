#pragma once

#include "capture/capture_marks.h"
#include "capture/channel_data.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

// Capture files and exports on disk, for the window and the command-line tool alike.
namespace capture {

// The file cannot be opened or read; the message names it and the system's reason.
class CaptureFileUnreadable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file was read but holds no capture: too large, not a capture file, damaged, truncated or
// from a newer format version; the message names the file and the line.
class CaptureFileDamaged : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads and checks a whole capture file. A file over kMaxCaptureFileBytes is refused before it
// is read (and the read stops there for one whose size is not known ahead, as a pipe).
Channels readCaptureFile(const QString& path);

// A capture file's channels and its marks (none in a file of version 1).
struct SavedCapture {
    Channels channels{};
    CaptureMarks marks;
};
// readCaptureFile with the marks as well.
SavedCapture readSavedCapture(const QString& path);

// Writes bytes to path through the checked writer (files::writeFile): a temporary file in the
// same folder renamed over the old one, every write and the sync checked, so a failure leaves
// the old file whole. Throws std::runtime_error naming the file and the system's reason.
void writeFileWhole(const QString& path, const QByteArray& bytes);

} // namespace capture
