#include "cli/cli_runner.h"

#include "cli/diagram_png.h"
#include "cli/file_error.h"
#include "cli/output_file.h"
#include "display/diagram_renderer.h"
#include "probe/config_reply.h"
#include "probe/firmware_version.h"
#include "probe/no_answer.h"
#include "probe/port_error.h"
#include "probe/probe_commands.h"
#include "probe/probe_link.h"
#include "probe/reply_error.h"
#include "probe/reply_framer.h"
#include "probe/value_table.h"
#include "reports/values_report.h"

#include <string>

namespace cli {

namespace {

using probe::WaitResult;

// The options line of a channel's report block: after its blank, title and blank lines.
constexpr std::size_t kOptionsLine = 3;

const char* const kPrefix = "quonstrel-cli: ";

std::string reportText(const capture::TChannels& channels) {
    std::string text;
    for (const std::string& line : reports::valuesReport(channels)) {
        text += line;
        text += '\n';
    }
    return text;
}

} // namespace

ExitStatus CliRunner::run(const QString& defaultDevice) {
    ExitStatus status = talkToProbe(defaultDevice);
    if (status == ExitStatus::Done) {
        status = writeOutputs();
    }
    // The trace is written too; a run whose trace is lost did not fully succeed.
    if (status == ExitStatus::Done && m_traceNotWritten) {
        status = ExitStatus::CannotOpen;
    }
    return status;
}

ExitStatus CliRunner::talkToProbe(const QString& defaultDevice) {
    probe::ProbeLink link;
    link.setTimeoutMs(m_options.timeoutMs);
    link.setReplyLimitMs(m_options.replyLimitMs);
    QObject::connect(&link, &probe::ProbeLink::portError, [this](const QString& message) {
        m_err << kPrefix << message.toStdString() << '\n';
    });
    QObject::connect(&link, &probe::ProbeLink::traceNotWritten, [this](const QString& message) {
        m_err << kPrefix << message.toStdString() << '\n';
        m_traceNotWritten = true;
    });
    // Said before the no-hardware line that follows it, as the window's log does.
    QObject::connect(&link, &probe::ProbeLink::waitOverrun,
                     [this](const QString& message) { m_err << message.toStdString() << '\n'; });
    QObject::connect(&link, &probe::ProbeLink::oversizeFrameDropped, [this] {
        m_err << kPrefix << "the probe sent a line over " << probe::ReplyFramer::kMaxFrameLength
              << " characters; dropped\n";
    });
    ExitStatus status = ExitStatus::Done;
    try {
        link.open(m_options.port ? QString::fromLocal8Bit(*m_options.port) : defaultDevice);
        probe::ProbeCommands commands(link);
        status = runCommand(commands);
    } catch (const probe::DeviceGone& e) {
        m_err << kPrefix << "the probe's device went away (" << e.device() << ")\n";
        status = ExitStatus::CannotOpen;
    } catch (const probe::PortError& e) {
        m_err << kPrefix << e.what() << '\n';
        status = ExitStatus::CannotOpen;
    } catch (const probe::ReplyError& e) {
        m_err << kPrefix << "respuesta a \"" << m_replyOf << "\" no válida";
        if (std::string(m_replyOf) == "C") {
            m_err << " (primera línea)";
        }
        m_err << ": " << e.what() << '\n';
        status = ExitStatus::BadReply;
    } catch (const FileError& e) {
        m_err << kPrefix << e.what() << '\n';
        status = ExitStatus::CannotOpen;
    }
    link.close(); // writes the trace, told by traceNotWritten when it cannot be
    return status;
}

ExitStatus CliRunner::writeOutputs() {
    std::vector<files::Output> outputs = std::move(m_outputs);
    if (!m_printed.empty()) {
        outputs.push_back(outputTo(kStandardOutputName, std::move(m_printed)));
    }
    try {
        files::writeFiles(outputs);
    } catch (const files::WriteError& e) {
        m_err << kPrefix << e.what() << '\n';
        return ExitStatus::CannotOpen;
    }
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
        return download(commands);
    case Command::Show:
        break;
    }
    m_err << kPrefix << "show is not available yet in this build\n";
    return ExitStatus::Usage;
}

ExitStatus CliRunner::noAnswer() {
    m_err << probe::kNoHardwareText << '\n';
    return ExitStatus::NoAnswer;
}

ExitStatus CliRunner::version(probe::ProbeCommands& commands) {
    m_replyOf = "W";
    const probe::IdentifyResult reply = commands.identify();
    if (reply.wait != WaitResult::Done) {
        return noAnswer();
    }
    if (!reply.version) {
        m_err << probe::kNoDataText << '\n';
        return ExitStatus::BadReply;
    }
    m_printed += *reply.version + '\n';
    return ExitStatus::Done;
}

ExitStatus CliRunner::reset(probe::ProbeCommands& commands) {
    m_replyOf = "R";
    return commands.reset() == WaitResult::Done ? ExitStatus::Done : noAnswer();
}

ExitStatus CliRunner::getConfig(probe::ProbeCommands& commands) {
    m_replyOf = "C";
    const probe::ConfigDownloadResult reply = commands.downloadConfig();
    if (reply.wait != WaitResult::Done) {
        return noAnswer();
    }
    capture::TChannels channels{};
    probe::applyConfigBytes(channels, reply.bytes);
    for (int n = 0; n < capture::kChannelCount; ++n) {
        m_printed +=
            "Channel" + std::to_string(n + 1) + ' ' +
            reports::channelBlock(n, channels[static_cast<std::size_t>(n)]).at(kOptionsLine) + '\n';
    }
    return ExitStatus::Done;
}

ExitStatus CliRunner::setConfig(probe::ProbeCommands& commands) {
    m_replyOf = "1";
    capture::TChannels channels{};
    probe::applyConfigBytes(channels, m_options.configBytes);
    const probe::UploadResult result = commands.uploadConfig(channels);
    if (result.wait != WaitResult::Done) {
        return noAnswer();
    }
    m_printed += result.message + '\n';
    return ExitStatus::Done;
}

ExitStatus CliRunner::download(probe::ProbeCommands& commands) {
    m_replyOf = "C";
    capture::TChannels channels{};
    probe::DownloadHooks hooks;
    hooks.configApplied = [this] { m_replyOf = "X"; };
    // Unlike the window, the tool has no options of its own to go on with: three empty,
    // inactive channels are no capture.
    hooks.goOnWithoutConfig = false;
    const probe::DownloadResult result = commands.download(channels, hooks);
    if (result.wait != WaitResult::Done) {
        return noAnswer();
    }
    for (const std::string& dropped : probe::droppedHalvesMessages(result.table)) {
        m_err << dropped << '\n';
    }
    makeDownloadOutputs(channels);
    return ExitStatus::Done;
}

void CliRunner::makeDownloadOutputs(const capture::TChannels& channels) {
    const DownloadOutputs& outputs = m_options.outputs;
    if (!outputs.any()) {
        m_printed += reportText(channels);
        return;
    }
    if (!outputs.report.empty()) {
        m_outputs.push_back(outputTo(outputs.report, reportText(channels)));
    }
    if (!outputs.png.empty()) {
        const DiagramPng diagram = renderDiagramPng(channels, outputs.scaleIndex);
        if (diagram.limited) {
            m_err << kPrefix << "the diagram is " << diagram.pictureWidth
                  << " pixels wide, over the " << display::kMaxWholeWidth
                  << " that are written whole; the PNG holds only its first " << kPngVisibleWidth
                  << " columns\n";
        }
        m_outputs.push_back(outputTo(outputs.png, diagram.png.toStdString()));
    }
}

} // namespace cli
