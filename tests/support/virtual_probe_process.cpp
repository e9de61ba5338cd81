#include "tests/support/virtual_probe_process.h"

#include <algorithm>

VirtualProbeProcess::VirtualProbeProcess(const std::vector<std::string>& arguments)
    : m_process(arguments),
      m_misbehaves(std::find(arguments.begin(), arguments.end(), "--fault") != arguments.end()) {
    // The first line of its output is the device path; nothing else is read.
    m_device = m_process.readLine();
    m_process.closeOutput();
}

VirtualProbeProcess::~VirtualProbeProcess() {
    m_process.stop();
}
