#pragma once

#include <fstream>
#include <iterator>
#include <string>

// Files read and put by the tests themselves, apart from the code under test.

// A file's whole bytes; empty when it cannot be read.
inline std::string plainFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes or replaces a file with the given bytes.
inline void putPlainFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}
