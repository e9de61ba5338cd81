#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// The settings file: an INI text file read and written one value at a time.
// Every call opens and closes the file; nothing is cached. Texts are 8-bit
// Windows-1252 bytes, as the file holds them.
namespace settings {

// A write that could not be carried out. Its message is "Unable to write to <path>".
class WriteError : public std::runtime_error {
public:
    explicit WriteError(const std::string& path);
};

// The settings file beside the executable: its full path minus the last three characters, plus
// "cfg" (".../quonstrel" gives ".../quonstrcfg", "analyzer.exe" gives "analyzer.cfg").
std::string ConfigFileName(const std::string& executablePath);

// Longest string a read returns.
inline constexpr std::size_t kMaxStringLength = 2047;

// A value that a read gives back as written: one line (no CR, no LF) of at most
// kMaxStringLength bytes. A line break would split it, and the rest could read as a made-up key.
bool readsBackAsWritten(const std::string& value);

// Integer text as the file holds it: decimal, "0x"/"0X" hexadecimal (when longer than two
// characters) or "$" hexadecimal. Anything else, or a value outside 32 bits, gives the default.
std::int32_t parseInteger(const std::string& text, std::int32_t fallback);

class IniFile {
public:
    explicit IniFile(std::string path) : m_path(std::move(path)) {}

    const std::string& path() const { return m_path; }

    // Section and key names match without regard to letter case.
    std::string readString(const std::string& section, const std::string& key,
                           const std::string& fallback) const;
    std::int32_t readInteger(const std::string& section, const std::string& key,
                             std::int32_t fallback) const;
    bool readBool(const std::string& section, const std::string& key, bool fallback) const;

    // Writes go to a temporary file in the same folder that is renamed over the old one, so the
    // file on disk is always either the old one or the new one, whole. A writable file in a
    // folder that takes no new files is rewritten in place instead. Throws WriteError.
    void writeString(const std::string& section, const std::string& key, const std::string& value);
    void writeInteger(const std::string& section, const std::string& key, std::int32_t value);
    void writeBool(const std::string& section, const std::string& key, bool value);

private:
    std::string m_path;
};

} // namespace settings
