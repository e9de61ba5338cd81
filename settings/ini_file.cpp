#include "settings/ini_file.h"

#include "files/file_writer.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace settings {

WriteError::WriteError(const std::string& path, const std::string& reason)
    : std::runtime_error("Unable to write to " + path + ": " + reason) {}

std::string configFileName(const std::string& executablePath) {
    const std::size_t keep = executablePath.size() >= 3 ? executablePath.size() - 3 : 0;
    return executablePath.substr(0, keep) + "cfg";
}

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string trim(const std::string& s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && isBlank(s[b])) {
        ++b;
    }
    while (e > b && isBlank(s[e - 1])) {
        --e;
    }
    return s.substr(b, e - b);
}

bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lx = static_cast<unsigned char>(x);
               const auto ly = static_cast<unsigned char>(y);
               return std::tolower(lx) == std::tolower(ly);
           });
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// The whole file; empty when it does not exist. errno is left set when it cannot be read.
std::optional<std::string> readText(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return std::string();
        }
        return std::nullopt;
    }
    std::string text;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

// "[name]" gives name; any other line gives nothing.
std::optional<std::string> sectionName(const std::string& line) {
    const std::string t = trim(line);
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
        return trim(t.substr(1, t.size() - 2));
    }
    return std::nullopt;
}

struct Found {
    bool sectionFound = false;
    std::size_t sectionEnd = 0; // index after the section's last key line
    std::optional<std::size_t> keyLine;
};

Found find(const std::vector<std::string>& lines, const std::string& section,
           const std::string& key) {
    Found found;
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (auto name = sectionName(lines[i])) {
            inSection = sameName(*name, section);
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
        if (trim(line).empty()) {
            continue;
        }
        found.sectionEnd = i + 1;
        if (eq != std::string::npos && !found.keyLine && sameName(trim(line.substr(0, eq)), key)) {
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
    return line.substr(line.find('=') + 1);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Writes all of text to fd; false when a write fails.
bool writeAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Whether a file can be made beside path, as a replacement is.
bool folderTakesNewFiles(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return ::faccessat(AT_FDCWD, folder.empty() ? "." : folder.c_str(), W_OK, AT_EACCESS) == 0;
}

// For a writable file in a folder that takes no new files (a shared installation prepared with
// a file its users may write): no replacement can be made beside it, so it is rewritten where
// it is. Not atomic, but the only write there is. False when the file cannot be written.
bool rewriteInPlace(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0) {
        return false;
    }
    bool ok = writeAll(fd, text) && ::ftruncate(fd, static_cast<off_t>(text.size())) == 0 &&
              ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    return ok;
}

bool hasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

} // namespace

bool readsBackAsWritten(const std::string& value) {
    return value.size() <= kMaxStringLength && value.find_first_of("\r\n") == std::string::npos;
}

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
    if (trim(section) != section || trim(key) != key) {
        return "the name " + where + " begins or ends with a blank";
    }
    if (key.find('=') != std::string::npos || (!key.empty() && key.front() == '[')) {
        return "the key " + key + " holds \"=\" or begins with \"[\"";
    }
    return {};
}

std::int32_t parseInteger(const std::string& raw, std::int32_t fallback) {
    const std::string text = trim(raw);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::string body = text.substr(i);
    bool hex = false;
    std::string digits = body;
    if (!body.empty() && body[0] == '$') {
        hex = true;
        digits = body.substr(1);
    } else if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
        hex = true;
        digits = body.substr(2);
    }
    if (digits.empty()) {
        return fallback;
    }
    std::uint64_t value = 0;
    const std::uint64_t base = hex ? 16 : 10;
    for (char c : digits) {
        const int d = hex ? hexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (d < 0) {
            return fallback;
        }
        value = value * base + static_cast<std::uint64_t>(d);
        if (value > 0xFFFFFFFFull) {
            return fallback;
        }
    }
    if (hex) {
        // Hexadecimal spells the 32-bit pattern: $FFFFFFFF is -1.
        const auto bits = static_cast<std::uint32_t>(value);
        const auto v = static_cast<std::int32_t>(bits);
        return negative ? static_cast<std::int32_t>(0u - bits) : v;
    }
    const std::int64_t signedValue =
        negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
    if (signedValue < INT32_MIN || signedValue > INT32_MAX) {
        return fallback;
    }
    return static_cast<std::int32_t>(signedValue);
}

std::optional<std::vector<std::string>> IniFile::readLines() const {
    if (!m_readFailure.empty()) {
        return std::nullopt;
    }
    const std::optional<std::string> text = readText(m_path);
    if (!text) {
        m_readFailure = files::systemReason(errno);
        return std::nullopt;
    }
    return splitLines(*text);
}

const std::string& IniFile::checkReadable() const {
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
    return value ? parseInteger(*value, fallback) : fallback;
}

bool IniFile::readBool(const std::string& section, const std::string& key, bool fallback) const {
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::writeString(const std::string& section, const std::string& key,
                          const std::string& value) {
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
        lines[*f.keyLine] = entry;
    } else if (f.sectionFound) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(f.sectionEnd), entry);
    } else {
        if (!lines.empty() && !trim(lines.back()).empty()) {
            lines.emplace_back();
        }
        lines.push_back("[" + section + "]");
        lines.push_back(entry);
    }

    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    try {
        files::writeFile(m_path, text);
    } catch (const files::WriteError& e) {
        if (!folderTakesNewFiles(m_path) && rewriteInPlace(m_path, text)) {
            return;
        }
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
