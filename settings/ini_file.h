#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The settings file: an INI text file read and written one value at a time. Its lines are kept
// from one read to the next while the file on disk stays the same (the same file, size,
// modification and change times): a start that reads dozens of values opens it once, and a
// file another program changed, replaced or made unreadable is read again at the next call.
// Texts are 8-bit Windows-1252 bytes, as the file holds them.
namespace settings {

// A write that could not be carried out. Its message is "Unable to write to <path>: <reason>",
// the reason in the system's words ("No space left on device") or the value that was refused.
class WriteError : public std::runtime_error {
public:
    WriteError(const std::string& path, const std::string& reason);
};

// The settings file beside the executable: its full path minus the last three characters, plus
// "cfg" (".../quonstrel" gives ".../quonstrcfg", "analyzer.exe" gives "analyzer.cfg").
std::string configFileName(const std::string& executablePath);

// Longest string a read returns.
inline constexpr std::size_t kMaxStringLength = 2047;

// A value that a read gives back as written: one line (no CR, no LF) of at most
// kMaxStringLength bytes. A line break would split it, and the rest could read as a made-up key.
bool readsBackAsWritten(const std::string& value);

// Why an entry would not read back as written, so it is refused: a line break anywhere, blanks
// at either end of a name, "=" in a key or "[" at its start. Empty when it can be stored.
std::string unstorableReason(const std::string& section, const std::string& key,
                             const std::string& value);

class IniFile {
public:
    explicit IniFile(std::string path) : m_path(std::move(path)) {}

    const std::string& path() const { return m_path; }

    // Set once a read has found that the file exists but cannot be read (no permission, a
    // folder in its place): the system's reason. From then on every read gives its default and
    // every write does nothing, so the settings the file holds are not written over.
    const std::string& readFailure() const { return m_readFailure; }
    // Reads the file now and returns readFailure().
    const std::string& checkReadable() const;

    // Section and key names match without regard to letter case.
    std::string readString(const std::string& section, const std::string& key,
                           const std::string& fallback) const;
    std::int32_t readInteger(const std::string& section, const std::string& key,
                             std::int32_t fallback) const;
    bool readBool(const std::string& section, const std::string& key, bool fallback) const;

    // Writes go to a temporary file in the same folder that is renamed over the old one, so the
    // file on disk is always either the old one or the new one, whole; through a symbolic link
    // the file it leads to is replaced. A writable file in a folder that takes no new files is
    // rewritten in place instead. Throws WriteError, also for an unstorable entry.
    void writeString(const std::string& section, const std::string& key, const std::string& value);
    void writeInteger(const std::string& section, const std::string& key, std::int32_t value);
    void writeBool(const std::string& section, const std::string& key, bool value);

private:
    // The file's lines, none when it does not exist; nothing when it cannot be read.
    std::optional<std::vector<std::string>> readLines() const;

    // What identifies the file's state on disk; equal stamps mean unchanged lines.
    struct Stamp {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modifiedNs = 0;
        std::int64_t changedNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    static std::optional<Stamp> stampOf(const std::string& path);

    std::string m_path;
    mutable std::string m_readFailure;
    // The lines last read and the stamp the file had just before; none until a read.
    mutable std::optional<Stamp> m_keptStamp;
    mutable std::vector<std::string> m_keptLines;
};

} // namespace settings
