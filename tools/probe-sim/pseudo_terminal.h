#pragma once

#include <string>

namespace probesim {

// A raw pseudo-terminal pair. The master side is ours, non-blocking; the slave side is the
// device the front end opens. We hold the slave open as well, so the line stays up while the
// front end closes and reopens it.
class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal() { close(); }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // False with error set when the pair cannot be made.
    bool open(std::string& error);
    void close();

    // Bytes written to the line that the front end has not read yet.
    int unreadBySlave() const;

    int masterFd() const { return m_master; }
    const std::string& devicePath() const { return m_device; }

private:
    int m_master = -1;
    int m_slave = -1;
    std::string m_device;
};

} // namespace probesim
