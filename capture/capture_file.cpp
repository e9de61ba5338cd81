/*
 * Writes a capture as lines of plain text and reads such text back, accepting only the exact
 * layout the writer produces, apart from blanks between words and blank lines at the end.
 * Parser::read goes forward once through header, channels, marks and end line, taking lines from a
 * LineReader that also counts them. The first thing wrong throws a Failure with the current line
 * number, which parseCaptureFile turns into the error of its result. Writer and reader share the
 * keywords and the flag table, but the order of a row's four counts is spelled out in each, so a
 * change to it must be made in both.
 */
#include "capture/capture_file.h"

#include "capture/mark_line.h"

#include "text/integers.h"
#include "text/words.h"

#include <array>
#include <cstdint>
#include <variant>
#include <vector>

namespace capture {

namespace {

constexpr std::string_view kMagic = "quonstrel-capture";
constexpr std::string_view kChannelWord = "channel";
constexpr std::string_view kEndWord = "end";

struct Flag {
    std::string_view name;
    bool ChannelRecord::*field;
};

// The order here is the order in the file: channelLine writes the flags by walking this table and
// readChannel expects them at the same positions, so reordering or renaming an entry makes
// existing files unreadable.
constexpr std::array<Flag, 5> kFlags{{{"Active", &ChannelRecord::active},
                                      {"Raise", &ChannelRecord::rising},
                                      {"Fall", &ChannelRecord::falling},
                                      {"Trigger", &ChannelRecord::trigger},
                                      {"Invert", &ChannelRecord::inverted}}};

std::string quoted(std::string_view text) {
    return "«" + std::string(text) + "»";
}

// Words of a damaged file go into the error text: cut short, and bytes that are not
// printable ASCII shown as "?", so a binary file cannot flood or garble the message.
constexpr std::size_t kMaxQuotedWord = 40;

std::string quotedWord(std::string_view word) {
    std::string shown;
    for (const char c : word.substr(0, kMaxQuotedWord)) {
        shown += c >= ' ' && c <= '~' ? c : '?';
    }
    if (word.size() > kMaxQuotedWord) {
        shown += "…";
    }
    return quoted(shown);
}

// Channels count from 0 in the code and from 1 in the file, so channel 0 gives "channel 1
// Active=On Raise=Off" and so on through the table.
std::string channelLine(int channel, const ChannelRecord& data) {
    std::string line = std::string(kChannelWord) + ' ' + std::to_string(channel + 1);
    for (const Flag& flag : kFlags) {
        line += ' ';
        line += flag.name;
        line += data.*flag.field ? "=On" : "=Off";
    }
    return line;
}

// The file's lines one at a time, counting from 1; a final newline ends the last line.
class LineReader {
public:
    explicit LineReader(std::string_view text) : m_text(text) {}

    // m_pos can pass the size by one, hence >= and not ==. For "a\nb" the last next() leaves it at
    // 4 with a size of 3; for "a\n" it stops at 2, the size, so the final newline does not open an
    // empty line.
    bool atEnd() const { return m_pos >= m_text.size(); }
    int number() const { return m_number; }

    // The next line without taking it; empty at the end.
    std::string_view peek() const {
        if (atEnd()) {
            return {};
        }
        const std::size_t stop = m_text.find('\n', m_pos);
        const std::size_t end = stop == std::string_view::npos ? m_text.size() : stop;
        return m_text.substr(m_pos, end - m_pos);
    }

    std::string_view next() {
        // Counted even at the end, where no line is taken: that is how a file that stops too soon
        // gets the number one past its last line.
        ++m_number;
        if (atEnd()) {
            return {};
        }
        const std::size_t stop = m_text.find('\n', m_pos);
        const std::size_t end = stop == std::string_view::npos ? m_text.size() : stop;
        const std::string_view line = m_text.substr(m_pos, end - m_pos);
        m_pos = end + 1;
        return line;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_number = 0;
};

struct Failure {
    CaptureFileError error;
};

// Good for a single read(), since its LineReader only moves forward.
class Parser {
public:
    explicit Parser(std::string_view text) : m_lines(text) {}

    CaptureFileContents read() {
        CaptureFileContents contents;
        const int version = readHeader();
        Channels channels;
        for (int c = 0; c < kChannelCount; ++c) {
            readChannel(c, channels[c]);
        }
        // In a version 1 file a mark line is not looked for, so it reaches readEnd and is refused
        // there.
        if (version >= kFirstVersionWithMarks) {
            readMarks(contents.marks);
        }
        readEnd(version >= kFirstVersionWithMarks);
        contents.channels = channels;
        return contents;
    }

private:
    // Reports the line last taken with next(), so a check must run after its own line is taken and
    // before the following one is.
    [[noreturn]] void fail(const std::string& reason) const {
        throw Failure{{m_lines.number(), reason}};
    }

    std::vector<std::string_view> nextLine(const std::string& what) {
        if (m_lines.atEnd()) {
            // Taken only to move the line number one past the last line before failing.
            m_lines.next();
            fail("el fichero termina antes de " + what);
        }
        return text::blankSeparatedWords(m_lines.next());
    }

    int readHeader() {
        const std::vector<std::string_view> w = nextLine("su cabecera");
        // A blank line gives no words, so emptiness is tested before w[0]; the other readers test
        // the exact word count first for the same reason.
        if (w.empty() || w[0] != kMagic) {
            fail("no es un fichero de captura de Quonstrel (la primera línea no empieza por " +
                 quoted(kMagic) + ")");
        }
        // A header with a missing or an extra word is treated like one whose version is not a
        // number, and gets the same message.
        const std::optional<int> version =
            w.size() == 2 ? text::captureFileInteger(w[1]) : std::nullopt;
        if (!version || *version < 1) {
            fail("la cabecera debe ser " + quoted(std::string(kMagic) + " <versión>") +
                 " con una versión desde 1");
        }
        // Checked before any channel is read, so a file from a newer format is reported as such
        // and not as damaged at the first line that differs.
        if (*version > kCaptureFileVersion) {
            fail("el fichero es de la versión " + std::to_string(*version) +
                 " del formato, más nueva que la " + std::to_string(kCaptureFileVersion) +
                 " que lee este programa");
        }
        return *version;
    }

    // Mark lines until the first line that is not one, which is left for readEnd.
    void readMarks(CaptureMarks& marks) {
        while (!m_lines.atEnd() && isMarkLine(m_lines.peek())) {
            const std::string_view line = m_lines.next();
            // The line is taken first, so the error carries the number of the mark that is one too
            // many; exactly kMaxMarks marks still pass.
            if (marks.size() == kMaxMarks) {
                fail("hay más de " + std::to_string(kMaxMarks) + " marcas");
            }
            // parseMarkLine gives either a mark or the reason it is wrong; the reason gets its
            // line number here.
            auto parsed = parseMarkLine(line);
            if (auto* reason = std::get_if<std::string>(&parsed)) {
                fail(*reason);
            }
            marks.push_back(std::get<CaptureMark>(std::move(parsed)));
        }
    }

    void readChannel(int channel, ChannelRecord& data) {
        const std::string name = "canal " + std::to_string(channel + 1);
        const std::vector<std::string_view> w = nextLine("las opciones del " + name);
        const std::string expected =
            quoted(std::string(kChannelWord) + ' ' + std::to_string(channel + 1) +
                   " Active=On|Off Raise=… Fall=… Trigger=… Invert=…");
        // Seven words: the keyword, the channel's number and five flags. The number is compared as
        // text, so "01" does not pass for "1", and channels out of order are refused.
        if (w.size() != 2 + kFlags.size() || w[0] != kChannelWord ||
            w[1] != std::to_string(channel + 1)) {
            fail("se esperaba " + expected);
        }
        for (std::size_t f = 0; f < kFlags.size(); ++f) {
            const std::string on = std::string(kFlags[f].name) + "=On";
            const std::string off = std::string(kFlags[f].name) + "=Off";
            if (w[2 + f] != on && w[2 + f] != off) {
                fail("se esperaba " + on + " o " + off + " y no " + quotedWord(w[2 + f]));
            }
            // The check above leaves only the two spellings, so whatever is not On is Off.
            data.*kFlags[f].field = w[2 + f] == on;
        }
        // The file holds the flags and not optionsByte, so the byte has to be packed once all five
        // are known.
        packOptions(data);
        for (int row = 0; row < kEdgeCapacity; ++row) {
            data.edges[row] = readRow(row, name);
        }
    }

    EdgePair readRow(int row, const std::string& channelName) {
        const std::string what = "la fila " + std::to_string(row) + " del " + channelName;
        const std::vector<std::string_view> w = nextLine(what);
        // The written row number must match the expected one, so a missing, repeated or swapped
        // row is caught at its own line and does not shift the rows after it.
        if (w.size() != 5 || w[0] != std::to_string(row)) {
            fail("se esperaba " + what + ": su número y cuatro cuentas");
        }
        std::array<std::int32_t, 4> counts{};
        for (std::size_t i = 0; i < counts.size(); ++i) {
            const std::optional<std::int32_t> value = text::captureFileInteger(w[1 + i]);
            if (!value) {
                fail(quotedWord(w[1 + i]) + " no es un entero de 32 bits con signo");
            }
            counts[i] = *value;
        }
        // Filled by position: the members of EdgePair must stay in the order captureFileText
        // writes them, rising overflows and ticks, then falling overflows and ticks, or the counts
        // would change places unnoticed.
        return {counts[0], counts[1], counts[2], counts[3]};
    }

    // marksMayStand alters only the message: in a version with marks, the wrong line could also
    // have been meant as a mark.
    void readEnd(bool marksMayStand) {
        const std::vector<std::string_view> w = nextLine(quoted(kEndWord));
        if (w.size() != 1 || w[0] != kEndWord) {
            fail(std::string(marksMayStand ? "se esperaba una marca o " : "se esperaba ") +
                 quoted(kEndWord) + " tras la fila " + std::to_string(kEdgeCapacity - 1) +
                 " del canal " + std::to_string(kChannelCount));
        }
        // Blank lines after the end line are let through; a line with any word on it fails under
        // its own number.
        while (!m_lines.atEnd()) {
            if (!text::blankSeparatedWords(m_lines.next()).empty()) {
                fail("hay texto tras " + quoted(kEndWord));
            }
        }
    }

    LineReader m_lines;
};

} // namespace

std::string captureFileText(const Channels& channels) {
    return captureFileText(channels, {});
}

std::string captureFileText(const Channels& channels, const CaptureMarks& marks) {
    // The version follows from the content, which keeps a capture without marks identical to a
    // version 1 file.
    const int version = marks.empty() ? 1 : kFirstVersionWithMarks;
    std::string text = std::string(kMagic) + ' ' + std::to_string(version) + '\n';
    // An estimate of 24 bytes a row, 3 × 192 × 24 = 13824 in all, to spare reallocations; the
    // string still grows if the counts are long.
    text.reserve(std::size_t{kChannelCount} * kEdgeCapacity * 24);
    for (int c = 0; c < kChannelCount; ++c) {
        text += channelLine(c, channels[c]);
        text += '\n';
        for (int row = 0; row < kEdgeCapacity; ++row) {
            const EdgePair& e = channels[c].edges[row];
            text += std::to_string(row) + ' ' + std::to_string(e.risingOverflows) + ' ' +
                    std::to_string(e.risingTicks) + ' ' + std::to_string(e.fallingOverflows) + ' ' +
                    std::to_string(e.fallingTicks) + '\n';
        }
    }
    // Written in the order given, with no sorting here, and before the end line, where readMarks
    // looks for them.
    for (const CaptureMark& mark : marks) {
        text += markLine(mark);
        text += '\n';
    }
    text += std::string(kEndWord) + '\n';
    return text;
}

CaptureFileContents parseCaptureFile(std::string_view text) {
    try {
        return Parser(text).read();
    } catch (const Failure& failure) {
        // Whatever was read before the failure is dropped with the Parser, so a damaged file
        // yields neither channels nor marks.
        return {std::nullopt, {}, failure.error};
    }
}

std::string captureFileErrorText(const std::string& fileName, const CaptureFileError& error) {
    return fileName + ", línea " + std::to_string(error.line) + ": " + error.reason;
}

} // namespace capture
