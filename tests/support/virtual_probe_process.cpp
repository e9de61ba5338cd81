#include "tests/support/virtual_probe_process.h"

VirtualProbeProcess::VirtualProbeProcess(const std::vector<std::string>& arguments)
    : m_process(arguments) {
    // The first line of its output is the device path; nothing else is read.
    m_device = m_process.readLine();
    m_process.closeOutput();
}

VirtualProbeProcess::~VirtualProbeProcess() {
    m_process.stop();
}
