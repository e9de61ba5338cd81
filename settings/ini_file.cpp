/*
 * Reads and writes single entries of an INI file, working on its lines as a whole. Reads and
 * writes alike start at readLines, which reuses the kept lines while the file's stamp matches, and
 * find then locates the entry in them. A write edits a copy of the lines, drops the stamp and
 * replaces the file's contents, so the next read goes back to disk. A read failure is remembered
 * for the object's life and turns later reads into fallbacks. The kept state changes inside const
 * methods and has no lock, so one object must not be shared between threads without one.
 */
#include "settings/ini_file.h"

#include "files/file_reader.h"
#include "files/file_writer.h"
#include "text/integers.h"
#include "text/words.h"

#include <sys/stat.h>

namespace settings {

WriteError::WriteError(const std::string& path, const std::string& reason)
    : std::runtime_error("Unable to write to " + path + ": " + reason) {}

std::string configFileName(const std::string& executablePath) {
    // A path shorter than three characters keeps nothing, which gives plain "cfg" instead of
    // wrapping the unsigned subtraction.
    const std::size_t keep = executablePath.size() >= 3 ? executablePath.size() - 3 : 0;
    return executablePath.substr(0, keep) + "cfg";
}

namespace {

// "[name]" gives name; any other line gives nothing.
std::optional<std::string> sectionName(const std::string& line) {
    const std::string t = text::trimBlanks(line);
    // The length test stops a lone "[" or "]" from going further, and "[]" is a section with an
    // empty name.
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
        return text::trimBlanks(t.substr(1, t.size() - 2));
    }
    return std::nullopt;
}

// Where an entry is, or where a new one would go; sectionEnd means something only when
// sectionFound is set.
struct Found {
    bool sectionFound = false;
    std::size_t sectionEnd = 0; // index after the section's last key line
    std::optional<std::size_t> keyLine;
};

// Scans to the end even after a match, so a section that appears twice is searched in both places.
// The first matching key wins, for reads and writes alike.
Found find(const std::vector<std::string>& lines, const std::string& section,
           const std::string& key) {
    Found found;
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (auto name = sectionName(lines[i])) {
            inSection = text::sameLettersAnyCase(*name, section);
            if (inSection && !found.sectionFound) {
                found.sectionFound = true;
                found.sectionEnd = i + 1;
            }
            continue;
        }
        if (!inSection) {
            continue;
        }
        const std::string& line = lines[i];
        const std::size_t eq = line.find('=');
        // Blank lines do not move sectionEnd, so a new key lands above the gap before the next
        // section. For "[A]", "x=1", "", "[B]" the end is 2, and the entry is inserted before the
        // blank line.
        if (text::trimBlanks(line).empty()) {
            continue;
        }
        found.sectionEnd = i + 1;
        if (eq != std::string::npos && !found.keyLine &&
            text::sameLettersAnyCase(text::trimBlanks(line.substr(0, eq)), key)) {
            found.keyLine = i;
        }
    }
    return found;
}

std::optional<std::string> lookup(const std::vector<std::string>& lines, const std::string& section,
                                  const std::string& key) {
    const Found f = find(lines, section, key);
    if (!f.keyLine) {
        return std::nullopt;
    }
    const std::string& line = lines[*f.keyLine];
    // The value is all that follows the first "=", its blanks included. find sets keyLine only on
    // a line with "=", so the search here succeeds.
    return line.substr(line.find('=') + 1);
}

bool hasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

} // namespace

bool readsBackAsWritten(const std::string& value) {
    return value.size() <= kMaxStringLength && value.find_first_of("\r\n") == std::string::npos;
}

// Length is no ground for refusal here; readsBackAsWritten is the test that includes it. Blanks
// around a value are allowed because lookup keeps them.
std::string unstorableReason(const std::string& section, const std::string& key,
                             const std::string& value) {
    const std::string where = "[" + section + "] " + key;
    if (hasLineBreak(section) || hasLineBreak(key)) {
        return "the name " + where + " holds a line break";
    }
    if (hasLineBreak(value)) {
        return "the value of " + where + " holds a line break";
    }
    // Names are read back without the blanks around them and a key line ends at its first
    // "="; a key line that began with "[" could read back as a section.
    if (text::trimBlanks(section) != section || text::trimBlanks(key) != key) {
        return "the name " + where + " begins or ends with a blank";
    }
    if (key.find('=') != std::string::npos || (!key.empty() && key.front() == '[')) {
        return "the key " + key + " holds \"=\" or begins with \"[\"";
    }
    return {};
}

std::optional<IniFile::Stamp> IniFile::stampOf(const std::string& path) {
    // stat follows symbolic links, so the stamp describes the file a link leads to.
    struct stat node {};
    if (::stat(path.c_str(), &node) != 0 || !S_ISREG(node.st_mode)) {
        return std::nullopt; // nothing to keep: read (and fail) as the file is
    }
    const auto ns = [](const timespec& t) {
        return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
    };
    return Stamp{static_cast<std::uint64_t>(node.st_dev), static_cast<std::uint64_t>(node.st_ino),
                 static_cast<std::int64_t>(node.st_size), ns(node.st_mtim), ns(node.st_ctim)};
}

std::optional<std::vector<std::string>> IniFile::readLines() const {
    if (!m_readFailure.empty()) {
        return std::nullopt;
    }
    // Taken before the read: if the file changes meanwhile, the kept stamp is the older one and
    // the next call reads again.
    const std::optional<Stamp> stamp = stampOf(m_path);
    // Two empty optionals compare equal, so without the first test a file with no stamp would
    // match a cleared one and give stale lines.
    if (stamp && stamp == m_keptStamp) {
        return m_keptLines;
    }
    // Cleared first, so a failed read or a file without a stamp leaves nothing to match later.
    m_keptStamp.reset();
    try {
        std::vector<std::string> lines =
            text::splitLines(files::readWholeFile(m_path).value_or(std::string()));
        if (stamp) {
            m_keptStamp = stamp;
            m_keptLines = lines;
        }
        return lines;
    } catch (const files::ReadError& e) {
        m_readFailure = e.reason();
        return std::nullopt;
    }
}

const std::string& IniFile::checkReadable() const {
    // Called for its side effect of setting m_readFailure; the lines are dropped.
    readLines();
    return m_readFailure;
}

std::string IniFile::readString(const std::string& section, const std::string& key,
                                const std::string& fallback) const {
    const std::optional<std::vector<std::string>> lines = readLines();
    std::optional<std::string> value = lines ? lookup(*lines, section, key) : std::nullopt;
    if (!value) {
        return fallback;
    }
    if (value->size() > kMaxStringLength) {
        value->resize(kMaxStringLength);
    }
    return *value;
}

std::int32_t IniFile::readInteger(const std::string& section, const std::string& key,
                                  std::int32_t fallback) const {
    const std::optional<std::vector<std::string>> lines = readLines();
    const std::optional<std::string> value = lines ? lookup(*lines, section, key) : std::nullopt;
    // A missing key, an unreadable file and a text that gives no number all end in the fallback.
    const std::optional<std::int32_t> number = value ? text::settingsInteger(*value) : std::nullopt;
    return number.value_or(fallback);
}

bool IniFile::readBool(const std::string& section, const std::string& key, bool fallback) const {
    // Any number but 0 reads as true, not just the 1 that writeBool stores.
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::writeString(const std::string& section, const std::string& key,
                          const std::string& value) {
    // Checked before the file is read, so a refused entry throws even where an unreadable file
    // would make the write do nothing.
    if (const std::string refused = unstorableReason(section, key, value); !refused.empty()) {
        throw WriteError(m_path, refused);
    }
    std::optional<std::vector<std::string>> read = readLines();
    if (!read) {
        return; // a file that cannot be read is never written over
    }
    std::vector<std::string>& lines = *read;
    const Found f = find(lines, section, key);
    const std::string entry = key + "=" + value;
    if (f.keyLine) {
        // The whole line is replaced, so the key takes the caller's letter case and blanks around
        // the old one go.
        lines[*f.keyLine] = entry;
    } else if (f.sectionFound) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(f.sectionEnd), entry);
    } else {
        // Keeps one blank line between the last section and the new one, unless the file is empty
        // or already ends in one.
        if (!lines.empty() && !text::trimBlanks(lines.back()).empty()) {
            lines.emplace_back();
        }
        lines.push_back("[" + section + "]");
        lines.push_back(entry);
    }

    std::string contents;
    for (const std::string& line : lines) {
        contents += line;
        contents += "\r\n";
    }
    // Read again after the write, whatever its outcome.
    m_keptStamp.reset();
    try {
        // A failure is rethrown as this namespace's WriteError, so callers catch one type for
        // refused and failed writes.
        files::writeFileOrRewriteInPlace(m_path, contents);
    } catch (const files::WriteError& e) {
        throw WriteError(m_path, e.reason());
    }
}

void IniFile::writeInteger(const std::string& section, const std::string& key, std::int32_t value) {
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(const std::string& section, const std::string& key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

} // namespace settings
