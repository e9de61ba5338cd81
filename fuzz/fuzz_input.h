#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Helpers that turn a fuzzer's bytes into the pieces a target needs.
namespace fuzz {

// The input split at every byte equal to separator (the separators dropped).
inline std::vector<std::string> split(std::string_view input, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = input.find(separator, start);
        parts.emplace_back(input.substr(start, end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// Lines as the link stores them: the input split at line feeds.
inline std::vector<std::string> lines(std::string_view input) {
    return split(input, '\n');
}

} // namespace fuzz
