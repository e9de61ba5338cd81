#pragma once

#include "files/file_writer.h"

#include <string>
#include <string_view>

namespace files {

// Bytes kept in an unnamed temporary file rather than in memory, for a text that grows with a
// run (the document of many rounds) and is printed once the run is over. The file has no name
// from the start, so nothing is left behind however the program ends. Every write is checked.
class Spool {
public:
    // name: how errors call the text ("el documento JSON"). Throws WriteError when no
    // temporary file can be made.
    explicit Spool(std::string name);
    ~Spool();
    Spool(const Spool&) = delete;
    Spool& operator=(const Spool&) = delete;

    // Throws WriteError.
    void append(std::string_view bytes);
    bool empty() const { return m_size == 0; }
    // Writes everything appended, in order, to the open descriptor; throws WriteError naming
    // the descriptor as descriptorName when that write fails.
    void copyTo(int descriptor, const std::string& descriptorName) const;

private:
    std::string m_name;
    int m_fd = -1;
    long long m_size = 0;
};

} // namespace files
