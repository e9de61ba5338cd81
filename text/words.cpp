/*
 * Cuts text into trimmed pieces, words and lines by moving indexes over the caller's characters.
 * trimmedBy and blankSeparatedWords return views, so that text must outlive their results, while
 * trimBlanks and splitLines return copies.
 */
#include "text/words.h"

#include <algorithm>
#include <cctype>

namespace text {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

bool sameLettersAnyCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal gets no end for b and would read past a
    // shorter one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for a negative char, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trimmedBy(std::string_view text, bool (*isTrimmed)(char)) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isTrimmed(text[begin])) {
        ++begin;
    }
    while (end > begin && isTrimmed(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

std::string trimBlanks(std::string_view text) {
    return std::string(trimmedBy(text, isBlank));
}

std::vector<std::string_view> blankSeparatedWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) {
            ++i;
        }
        // Blanks at the line's end leave i at start, which would otherwise add an empty word.
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        // "a\n\nb" gives "a", "" and "b"; after "a\n" start equals the size and the loop ends.
        start = end + 1;
    }
    return lines;
}

} // namespace text
