/*
 * Measures and cuts UTF-8 text in characters by counting only the bytes that start one.
 */
#include "reports/pad_left.h"

#include <cstddef>

namespace reports {

namespace {
bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}
} // namespace

int charCount(const std::string& text) {
    int count = 0;
    for (char byte : text) {
        if (!isContinuation(byte)) {
            ++count;
        }
    }
    return count;
}

std::string padLeft(const std::string& text, const std::string& fill, int count, int width) {
    if (width <= 0) {
        return {};
    }
    std::string result;
    result.reserve(fill.size() * static_cast<std::size_t>(count > 1 ? count - 1 : 0) + text.size());
    for (int i = 1; i < count; ++i) {
        result += fill;
    }
    result += text;
    int drop = charCount(result) - width;
    if (drop <= 0) {
        return result;
    }
    // Drops characters from the front and stops at the first byte of the next one, so no character
    // is split. For "123" with a blank fill, count 5 and width 2, seven characters lose five and
    // leave "23".
    std::size_t start = 0;
    while (start < result.size()) {
        if (!isContinuation(result[start])) {
            if (drop == 0) {
                break;
            }
            --drop;
        }
        ++start;
    }
    return result.substr(start);
}

} // namespace reports
