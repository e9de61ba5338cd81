#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// The real virtual probe, started as a child process for end-to-end tests; stopped (SIGTERM,
// then SIGKILL) with the object.
class VirtualProbeProcess {
public:
    // Arguments after the program name, e.g. {"--fault", "silent"}.
    explicit VirtualProbeProcess(const std::vector<std::string>& arguments = {});
    ~VirtualProbeProcess();
    VirtualProbeProcess(const VirtualProbeProcess&) = delete;
    VirtualProbeProcess& operator=(const VirtualProbeProcess&) = delete;

    // The pseudo-terminal the probe answers on; empty when it did not start.
    const std::string& device() const { return m_device; }

    // Folder of the built programs: QUONSTREL_BIN_DIR when set, else the build's bin folder.
    static std::string binFolder();

private:
    pid_t m_pid = -1;
    std::string m_device;
};
