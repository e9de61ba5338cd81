#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace vcd {

// The blank-separated words of a dump, read a line at a time, each with the number of the line
// it is on, so an error can name it.
class Tokens {
public:
    explicit Tokens(std::istream& in) : m_in(in) {}

    // The next word; false at the end of the file.
    bool next(std::string& token);
    // The words up to the next "$end", which is taken too; fails at the end of the file.
    std::vector<std::string> wordsToEnd();
    std::string joinedToEnd();
    void skipToEnd() { wordsToEnd(); }
    // Drops the rest of the line of the last word read.
    void skipLine() { m_at = m_line.size(); }

    // Throws the Malformed error for the line of the last word read.
    [[noreturn]] void fail(const std::string& what) const;

private:
    bool fill();

    std::istream& m_in;
    std::string m_line;
    std::size_t m_at = 0;
    std::size_t m_lineNumber = 0;
};

} // namespace vcd
