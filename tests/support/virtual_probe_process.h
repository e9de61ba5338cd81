#pragma once

#include "tests/support/sim_process.h"

#include <csignal>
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
    // Kills it at once, as a probe pulled from its socket: the device goes away.
    void kill() { m_process.finish(SIGKILL); }
    // Sends it signal: SIGSTOP silences it in the middle of a reply, SIGCONT lets it go on.
    void signal(int signal) { m_process.signal(signal); }
    // Whether it was started with a --fault: a probe that may leave a reply unanswered.
    bool misbehaves() const { return m_misbehaves; }

private:
    SimProcess m_process;
    std::string m_device;
    bool m_misbehaves = false;
};
