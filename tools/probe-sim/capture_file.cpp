/*
 * Turns capture text into table lines and table lines into a file, reporting read and write errors
 * through the return value.
 */
#include "tools/probe-sim/capture_file.h"

#include "files/file_reader.h"
#include "files/file_writer.h"
#include "text/words.h"

namespace probesim {

std::vector<std::string> parseCaptureText(std::string_view text) {
    std::vector<std::string> frames;
    for (std::string& line : text::splitLines(text)) {
        // The empty test must come first, as front() needs at least one character.
        if (!line.empty() && line.front() == '{') {
            frames.push_back(std::move(line));
        }
    }
    return frames;
}

std::optional<std::vector<std::string>> readCaptureFile(const std::string& path) {
    try {
        // A file that is read but holds no frames gives an empty list, so callers can tell it from
        // one that gave no bytes.
        const std::optional<std::string> bytes = files::readWholeFile(path);
        if (!bytes) {
            return std::nullopt;
        }
        return parseCaptureText(*bytes);
    } catch (const files::ReadError&) {
        return std::nullopt;
    }
}

bool writeCaptureFile(const std::string& path, const std::vector<std::string>& frames) {
    // The heading starts with '#', so parseCaptureText skips it on reading back.
    std::string bytes = "# quonstrel-probe-sim capture: one \"X\" reply line per line\n";
    for (const std::string& frame : frames) {
        bytes += frame;
        bytes += '\n';
    }
    try {
        files::writeFile(path, bytes);
        return true;
    } catch (const files::WriteError&) {
        return false;
    }
}

} // namespace probesim
