#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The virtual probe's capture file: plain text, one "X" table line per line exactly as the
// probe sends it, "{" first. Lines that do not start with "{" are comments and are skipped;
// a trailing CR is dropped, so files written on Windows read the same.
namespace probesim {

std::vector<std::string> parseCaptureText(std::string_view text);

// nullopt when the file cannot be read.
std::optional<std::vector<std::string>> readCaptureFile(const std::string& path);

// Writes a comment line and the frames, through files::writeFile (a temporary file renamed over
// the old one). False when it cannot be written.
bool writeCaptureFile(const std::string& path, const std::vector<std::string>& frames);

} // namespace probesim
