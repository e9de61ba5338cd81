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

std::string PadLeft(const std::string& Text, const std::string& Fill, int Count, int Width) {
    if (Width <= 0) {
        return {};
    }
    std::string result;
    result.reserve(Fill.size() * static_cast<std::size_t>(Count > 1 ? Count - 1 : 0) + Text.size());
    for (int i = 1; i < Count; ++i) {
        result += Fill;
    }
    result += Text;
    int drop = charCount(result) - Width;
    if (drop <= 0) {
        return result;
    }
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
