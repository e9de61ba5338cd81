/*
 * Cuts a column range out of a line, strips it and words the error for text that is no number.
 */
#include "text/field_text.h"

#include "text/cp1252.h"
#include "text/words.h"

namespace text {

namespace {

bool isBlankOrControl(char c) {
    // Where char is signed, bytes from 128 up would be negative without the cast and count as
    // blanks.
    return static_cast<unsigned char>(c) <= 32;
}

} // namespace

std::string copyField(const std::string& line, std::size_t first, std::size_t width) {
    const std::size_t start = first - 1;
    // substr throws for a start past the end; column 0 wraps to the largest size and also gives
    // nothing.
    if (start >= line.size()) {
        return {};
    }
    return line.substr(start, width);
}

std::string stripField(const std::string& text) {
    return std::string(trimmedBy(text, isBlankOrControl));
}

std::string strippedField(const std::string& line, std::size_t first, std::size_t width) {
    return stripField(copyField(line, first, width));
}

std::string invalidIntegerMessage(const std::string& text) {
    return "'" + cp1252ToVisibleText(text) + "' is not a valid integer value";
}

} // namespace text
