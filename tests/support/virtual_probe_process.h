#pragma once

#include "tests/support/sim_process.h"

#include <string>
#include <vector>

// The real virtual probe, started for end-to-end tests and stopped (SIGTERM, then SIGKILL) with
// the object.
class VirtualProbeProcess {
public:
    // Arguments after the program name, e.g. {"--fault", "silent"}.
    explicit VirtualProbeProcess(const std::vector<std::string>& arguments = {});
    ~VirtualProbeProcess();
    VirtualProbeProcess(const VirtualProbeProcess&) = delete;
    VirtualProbeProcess& operator=(const VirtualProbeProcess&) = delete;

    // The pseudo-terminal the probe answers on; empty when it did not start.
    const std::string& device() const { return m_device; }

private:
    SimProcess m_process;
    std::string m_device;
};
