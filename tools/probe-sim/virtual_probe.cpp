/*
 * Interprets the command bytes and builds a clean reply for each, which answer passes through
 * shapeReply with the fault mode that applies. A channel byte leaves m_optionsFor set, so the
 * meaning of a byte can depend on the one before it.
 */
#include "tools/probe-sim/virtual_probe.h"

#include "tools/probe-sim/fault_injector.h"

#include <utility>

namespace probesim {

// The mover reads m_setup, not the moved-from parameter, so m_setup must stay declared before
// m_mover.
VirtualProbe::VirtualProbe(ProbeSetup setup) : m_setup(std::move(setup)), m_mover(m_setup.moves) {}

Reply VirtualProbe::receive(char byte) {
    // Tested before the commands: after "2", a "W" is stored as channel 2's options character and
    // gets no version reply.
    if (m_optionsFor) {
        m_setup.options[static_cast<std::size_t>(*m_optionsFor)] = static_cast<std::uint8_t>(byte);
        m_optionsFor.reset();
        return answer(ReplyKind::Options);
    }
    switch (byte) {
    case 'W':
        return answer(ReplyKind::Identify, {versionFrame(m_setup.version)});
    case 'R':
        // Nothing refills the table, so each later "X" has no lines to send.
        m_setup.table.clear();
        return answer(ReplyKind::Reset);
    case 'C':
        return answer(ReplyKind::Config, {configFrame(m_setup.options)});
    case '1':
    case '2':
    case '3':
        m_optionsFor = byte - '1';
        return answer(ReplyKind::Select);
    case 'X':
        // Counted before answer compares it with faultTable, so the first "X" is number 1; "R"
        // does not restart the count.
        ++m_tablesSent;
        return answer(ReplyKind::Table, m_mover.moved(m_setup.table), "\r\n");
    default:
        return {};
    }
}

Reply VirtualProbe::answer(ReplyKind kind, std::vector<std::string> frames,
                           std::string separator) const {
    // With faultTable 2, the first and third "X" are clean and the second is faulty.
    const bool faulty =
        m_setup.faultTable == 0 || (kind == ReplyKind::Table && m_tablesSent == m_setup.faultTable);
    return shapeReply(faulty ? m_setup.fault : FaultMode::None,
                      CleanReply{kind, std::move(frames), std::move(separator)});
}

} // namespace probesim
