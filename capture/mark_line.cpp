/*
 * Writes a mark as one text line and reads it back. Writing escapes the name and note so that no
 * line break or quote inside them can end the line or the text early. Reading runs a MarkReader
 * from left to right over the word, the ticks and the two quoted texts, and stops at the first
 * failure with its reason. A line that parses still has to pass markError before it becomes a
 * mark.
 */
#include "capture/mark_line.h"

#include "text/integers.h"
#include "text/words.h"

namespace capture {

namespace {

constexpr std::string_view kMarkWord = "mark";
constexpr char kHexDigits[] = "0123456789ABCDEF";

} // namespace

// Bytes from 0x80 up pass through unchanged, so UTF-8 letters stay readable in the file.
std::string quotedMarkText(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte is negative and would pass the < 0x20 test below; the
        // unsigned copy prevents that.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                out += "\\x";
                // High half first, always two digits: byte 0x1B is written as \x1B.
                out += kHexDigits[byte >> 4];
                out += kHexDigits[byte & 0x0F];
            } else {
                out += c;
            }
        }
    }
    return out + '"';
}

namespace {

// Takes lower-case digits too, although quotedMarkText writes upper-case ones; -1 means the
// character is no hexadecimal digit.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// Reads a line left to right; every step that fails gives the reason.
class MarkReader {
public:
    explicit MarkReader(std::string_view line) : m_line(line) {}

    void skipBlanks() {
        while (m_pos < m_line.size() && text::isBlank(m_line[m_pos])) {
            ++m_pos;
        }
    }
    bool atEnd() const { return m_pos >= m_line.size(); }

    // Empty at the end of the line. A word runs to the next blank, so a quote directly after it
    // would become part of it.
    std::string_view word() {
        skipBlanks();
        const std::size_t start = m_pos;
        while (m_pos < m_line.size() && !text::isBlank(m_line[m_pos])) {
            ++m_pos;
        }
        return m_line.substr(start, m_pos - start);
    }

    // A quoted text, or none with why in error.
    std::optional<std::string> quoted(const char* what, std::string& error) {
        // The error is set only on failure. On success the position is just past the closing
        // quote, ready for the next read.
        skipBlanks();
        if (atEnd() || m_line[m_pos] != '"') {
            error = std::string("falta ") + what + " entre comillas";
            return std::nullopt;
        }
        ++m_pos;
        std::string out;
        while (m_pos < m_line.size()) {
            const char c = m_line[m_pos++];
            if (c == '"') {
                return out;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash that ends the line escapes nothing, so it is reported as an unclosed
            // quote.
            if (m_pos >= m_line.size()) {
                break;
            }
            const char e = m_line[m_pos++];
            switch (e) {
            case '"':
            case '\\':
                out += e;
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'x': {
                // Each digit's position is checked before it is read, so a line cut short inside
                // the escape gives -1 and is refused.
                const int high = m_pos < m_line.size() ? hexValue(m_line[m_pos]) : -1;
                const int low = m_pos + 1 < m_line.size() ? hexValue(m_line[m_pos + 1]) : -1;
                if (high < 0 || low < 0) {
                    error = std::string("\\x sin dos cifras hexadecimales en ") + what;
                    return std::nullopt;
                }
                // \x1B gives 1 * 16 + 11 = 27. The result is one raw byte, not a code point.
                out += static_cast<char>(high * 16 + low);
                m_pos += 2;
                break;
            }
            default:
                error = std::string("secuencia de escape desconocida en ") + what;
                return std::nullopt;
            }
        }
        error = std::string("las comillas de ") + what + " no se cierran";
        return std::nullopt;
    }

private:
    std::string_view m_line;
    std::size_t m_pos = 0;
};

} // namespace

// An empty note is still written as "", because parseMarkLine requires both quoted texts. The mark
// is not checked here.
std::string markLine(const CaptureMark& mark) {
    return std::string(kMarkWord) + ' ' + std::to_string(mark.ticks) + ' ' +
           quotedMarkText(mark.name) + ' ' + quotedMarkText(mark.note);
}

// Compares the whole first word, so "marks" does not match; leading blanks are skipped. The rest
// of the line may still fail in parseMarkLine.
bool isMarkLine(std::string_view line) {
    MarkReader reader(line);
    return reader.word() == kMarkWord;
}

std::variant<CaptureMark, std::string> parseMarkLine(std::string_view line) {
    MarkReader reader(line);
    if (reader.word() != kMarkWord) {
        return std::string("se esperaba «mark <ticks> \"<nombre>\" \"<nota>\"»");
    }
    const std::optional<std::int64_t> ticks = text::markInteger(reader.word());
    if (!ticks) {
        return std::string("el tiempo de la marca no es un número entero de ticks");
    }
    std::string error;
    const std::optional<std::string> name = reader.quoted("el nombre", error);
    if (!name) {
        return error;
    }
    const std::optional<std::string> note = reader.quoted("la nota", error);
    if (!note) {
        return error;
    }
    // Blanks may follow the note, but anything else refuses the whole line rather than being
    // dropped silently.
    reader.skipBlanks();
    if (!reader.atEnd()) {
        return std::string("hay texto tras la nota de la marca");
    }
    CaptureMark mark{*ticks, *name, *note};
    if (const std::optional<std::string> refused = markError(mark)) {
        return *refused;
    }
    return mark;
}

} // namespace capture
