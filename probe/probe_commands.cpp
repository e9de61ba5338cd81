#include "probe/probe_commands.h"

#include "probe/config_upload.h"
#include "probe/firmware_version.h"
#include "probe/rejected_reply.h"
#include "probe/reply_error.h"

#include <chrono>
#include <thread>

namespace probe {

WaitResult ProbeCommands::exchange(const QByteArray& command) {
    m_link.send(command);
    const WaitResult wait = m_link.waitForReply();
    if (m_link.replyOverflowed()) {
        reject(command, {}, overflowReason());
    }
    return wait;
}

void ProbeCommands::reject(const QByteArray& command, std::string_view where,
                           const std::string& reason) {
    const std::string text = rejectedReplyText(command.toStdString(), where, reason);
    if (m_replyRejected) {
        m_replyRejected(text);
    }
    throw ReplyError(text);
}

template <typename Parse>
auto ProbeCommands::readReply(const QByteArray& command, std::string_view where, Parse parse) {
    try {
        return parse(m_link.replyLines());
    } catch (const ReplyError& e) {
        reject(command, where, e.what());
    }
}

void ProbeCommands::pause() {
    std::this_thread::sleep_for(std::chrono::milliseconds(kPauseMs));
}

IdentifyResult ProbeCommands::identify() {
    IdentifyResult result;
    result.wait = exchange("W");
    if (result.wait == WaitResult::Done) {
        result.version = firmwareVersion(m_link.replyLines());
    }
    return result;
}

WaitResult ProbeCommands::reset() {
    return exchange("R");
}

UploadResult ProbeCommands::uploadConfig(capture::Channels& channels) {
    UploadResult result;
    for (int ch = 0; ch < capture::kChannelCount; ++ch) {
        if (ch > 0) {
            pause();
        }
        capture::packOptions(channels[ch]);
        result.wait = exchange(QByteArray(1, static_cast<char>('1' + ch)));
        if (result.wait != WaitResult::Done) {
            result.failedChannel = ch;
            return result;
        }
        ++result.answered;
        pause();
        result.wait = exchange(QByteArray(1, optionsCharacter(channels[ch].optionsByte)));
        if (result.wait != WaitResult::Done) {
            result.failedChannel = ch;
            result.failedOnOptions = true;
            return result;
        }
        ++result.answered;
    }
    pause();
    result.message = sentMessage(channels);
    return result;
}

ConfigDownloadResult ProbeCommands::downloadConfig() {
    ConfigDownloadResult result;
    result.wait = exchange("C");
    if (result.wait == WaitResult::Done) {
        // Only its first line is read.
        result.bytes = readReply("C", "primera línea", parseConfigReply);
    }
    return result;
}

ValuesDownloadResult ProbeCommands::downloadValues() {
    ValuesDownloadResult result;
    result.wait = exchange("X");
    if (result.wait == WaitResult::Done) {
        result.table = readReply("X", {}, parseValueTable);
    }
    return result;
}

DownloadResult ProbeCommands::download(capture::Channels& channels, const DownloadHooks& hooks) {
    DownloadResult result;
    const ConfigDownloadResult config = downloadConfig();
    result.configWait = config.wait;
    switch (config.wait) {
    case WaitResult::Done:
        applyConfigBytes(channels, config.bytes);
        if (hooks.configApplied) {
            hooks.configApplied();
        }
        break;
    case WaitResult::TimedOut:
        if (hooks.configTimedOut) {
            hooks.configTimedOut();
        }
        if (!hooks.goOnWithoutConfig) {
            result.wait = WaitResult::TimedOut;
            return result;
        }
        break;
    case WaitResult::Aborted:
    case WaitResult::PortLost:
        result.wait = config.wait;
        return result;
    }
    pause();
    ValuesDownloadResult values = downloadValues();
    result.wait = values.wait;
    if (values.wait == WaitResult::Done) {
        applyValueTable(channels, values.table);
        result.table = std::move(values.table);
    }
    return result;
}

} // namespace probe
