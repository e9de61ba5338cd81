// CliRunner's commands to the probe: which one runs, the serial ports, the probe's version, reset
// and channel options, and the download of one capture.
#include "cli/cli_runner.h"

#include "cli/json_document.h"
#include "cli/probe_json.h"
#include "cli/run_to_end.h"
#include "files/interruption.h"
#include "probe/config_reply.h"
#include "probe/firmware_version.h"
#include "probe/no_answer.h"
#include "probe/port_error.h"
#include "probe/probe_commands.h"
#include "probe/serial_ports.h"
#include "reports/values_report.h"

#include <string>
#include <vector>

namespace cli {

namespace {

using probe::WaitResult;

// The options line of a channel's report block: after its blank, title and blank lines.
constexpr std::size_t kOptionsLine = 3;

} // namespace

ExitStatus CliRunner::listPorts() {
    const std::vector<probe::PortDescription> ports = probe::systemSerialPorts();
    if (ports.empty()) {
        say("El sistema no informa de ningún puerto serie");
    }
    if (m_options.json) {
        m_printed = documentText(Command::Ports, portsJson(ports));
        return ExitStatus::Done;
    }
    for (const probe::PortDescription& port : ports) {
        m_printed += probe::portLine(port) + '\n';
    }
    return ExitStatus::Done;
}

ExitStatus CliRunner::version(probe::ProbeCommands& commands) {
    const auto reply =
        resultOf<probe::IdentifyResult>([&commands](auto done) { commands.identify(done); });
    if (reply.wait != WaitResult::Done) {
        return noAnswer();
    }
    if (!reply.version) {
        m_err << probe::kNoDataText << '\n';
        return ExitStatus::BadReply;
    }
    m_printed = m_options.json ? documentText(Command::Version, versionJson(*reply.version))
                               : *reply.version + '\n';
    return ExitStatus::Done;
}

ExitStatus CliRunner::reset(probe::ProbeCommands& commands) {
    const auto reset =
        resultOf<probe::CommandOutcome>([&commands](auto done) { commands.reset(done); });
    return reset.wait == WaitResult::Done ? ExitStatus::Done : noAnswer();
}

ExitStatus CliRunner::getConfig(probe::ProbeCommands& commands) {
    const auto reply = resultOf<probe::ConfigDownloadResult>(
        [&commands](auto done) { commands.downloadConfig(done); });
    if (reply.wait != WaitResult::Done) {
        return noAnswer();
    }
    capture::Channels channels{};
    probe::applyConfigBytes(channels, reply.bytes);
    if (m_options.json) {
        m_printed = documentText(Command::GetConfig, configJson(channels));
        return ExitStatus::Done;
    }
    for (int n = 0; n < capture::kChannelCount; ++n) {
        m_printed +=
            "Channel" + std::to_string(n + 1) + ' ' +
            reports::channelBlock(n, channels[static_cast<std::size_t>(n)]).at(kOptionsLine) + '\n';
    }
    return ExitStatus::Done;
}

ExitStatus CliRunner::setConfig(probe::ProbeCommands& commands) {
    capture::Channels channels{};
    probe::applyConfigBytes(channels, m_options.configBytes);
    const auto result = resultOf<probe::UploadResult>(
        [&commands, &channels](auto done) { commands.uploadConfig(channels, done); });
    if (result.wait != WaitResult::Done) {
        return noAnswer();
    }
    m_printed += result.message + '\n';
    return ExitStatus::Done;
}

ExitStatus CliRunner::runCommand(probe::ProbeCommands& commands) {
    switch (m_options.command) {
    case Command::Version:
        return version(commands);
    case Command::Reset:
        return reset(commands);
    case Command::GetConfig:
        return getConfig(commands);
    case Command::SetConfig:
        return setConfig(commands);
    case Command::Download:
    case Command::Compare:
    case Command::Check:
        return m_options.repeat ? downloadRounds(commands) : download(commands, m_options.outputs);
    case Command::Show:
    case Command::Ports:
    case Command::Decoders:
    case Command::RulesFrom:
        break;
    }
    return ExitStatus::Usage; // none of these talks to the probe
}

ExitStatus CliRunner::noAnswer() {
    // The wait an interruption ended is no silent probe.
    if (files::interruption() != 0) {
        return interruptedStatus();
    }
    // A device that went away during the wait is one case with a later command finding it
    // gone (DeviceGone).
    if (!m_lostDevice.empty()) {
        sayFailure(probe::DeviceGone::deviceGoneText(m_lostDevice));
        return ExitStatus::CannotOpen;
    }
    sayFailure(probe::kNoHardwareText, false);
    // A check keeps 1 for "the capture differs": a silent probe is a port that gave nothing.
    return m_options.check || m_options.rules ? ExitStatus::CannotOpen : ExitStatus::NoAnswer;
}

ExitStatus CliRunner::download(probe::ProbeCommands& commands, const DownloadOutputs& outputs) {
    capture::Channels channels{};
    probe::DownloadHooks hooks;
    // Unlike the window, the tool has no options of its own to go on with: three empty,
    // inactive channels are no capture.
    hooks.goOnWithoutConfig = false;
    const auto result = resultOf<probe::DownloadResult>(
        [&commands, &channels, &hooks](auto done) { commands.download(channels, hooks, done); });
    if (result.wait != WaitResult::Done) {
        return noAnswer();
    }
    for (const std::string& dropped : probe::droppedHalvesMessages(result.table)) {
        say(dropped, false);
    }
    makeOutputs(channels, outputs);
    return ExitStatus::Done;
}

} // namespace cli
