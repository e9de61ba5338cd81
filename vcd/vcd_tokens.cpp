/*
 * Cuts a dump into blank-separated words while keeping one line at a time. fill() is the one place
 * that loads and counts lines, next() takes words from the current one, and the $end helpers are
 * built on next(). Refusals go through fail(), which adds the line number.
 */
#include "vcd/vcd_tokens.h"

#include "vcd/vcd_reader.h"

namespace vcd {

namespace {
// A line longer than this is no dump's: refused before it fills memory.
constexpr std::size_t kMaxLineLength = 1 << 20;

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}
} // namespace

bool Tokens::fill() {
    while (m_at >= m_line.size()) {
        if (!std::getline(m_in, m_line)) {
            return false;
        }
        ++m_lineNumber;
        m_at = 0;
        if (m_line.size() > kMaxLineLength) {
            fail("la línea pasa de " + std::to_string(kMaxLineLength) + " caracteres");
        }
        while (m_at < m_line.size() && blank(m_line[m_at])) {
            ++m_at;
        }
    }
    return true;
}

bool Tokens::next(std::string& token) {
    if (!fill()) {
        return false;
    }
    const std::size_t start = m_at;
    while (m_at < m_line.size() && !blank(m_line[m_at])) {
        ++m_at;
    }
    token.assign(m_line, start, m_at - start);
    // Trailing blanks go, but the next line is not loaded yet, so fail() and skipLine() still act
    // on this word's line. This also leaves m_at on a word or at the line's end, which fill()
    // relies on.
    while (m_at < m_line.size() && blank(m_line[m_at])) {
        ++m_at;
    }
    return true;
}

std::vector<std::string> Tokens::wordsToEnd() {
    std::vector<std::string> words;
    std::string token;
    while (next(token)) {
        if (token == "$end") {
            return words;
        }
        words.push_back(token);
    }
    fail("falta $end");
}

std::string Tokens::joinedToEnd() {
    std::string joined;
    for (const std::string& word : wordsToEnd()) {
        joined += word;
    }
    return joined;
}

void Tokens::fail(const std::string& what) const {
    throw VcdError(VcdError::Kind::Malformed,
                   "línea " + std::to_string(m_lineNumber) + ": " + what);
}

} // namespace vcd
