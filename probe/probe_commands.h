#pragma once

#include "capture/channel_data.h"
#include "probe/config_reply.h"
#include "probe/probe_link.h"
#include "probe/value_table.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace probe {

using WaitResult = ProbeLink::WaitResult;

struct IdentifyResult {
    WaitResult wait = WaitResult::Done;
    // When Done: the first frame's content in UTF-8, or nothing when the reply held no
    // complete frame (the probe answered without data).
    std::optional<std::string> version;
};

struct UploadResult {
    // Done when all six commands were answered.
    WaitResult wait = WaitResult::Done;
    // Commands answered, in order: "1", options 1, "2", options 2, "3", options 3.
    int answered = 0;
    // When not Done: the channel (0..2) whose command went unanswered, and whether it was its
    // options character (else its digit). Nothing after it was sent.
    int failedChannel = -1;
    bool failedOnOptions = false;
    // When Done: "¡Enviado! Channel1=… Channel2=… Channel3=…" (UTF-8).
    std::string message;
};

struct ConfigDownloadResult {
    WaitResult wait = WaitResult::Done;
    // When Done: the options the probe reported.
    ConfigBytes bytes{};
};

struct ValuesDownloadResult {
    WaitResult wait = WaitResult::Done;
    // When Done: the edge tables the probe reported.
    ValueTable table;
};

// What the full download tells its caller while it runs.
struct DownloadHooks {
    // "C" answered and its options applied to the channels: refresh the channel controls.
    std::function<void()> configApplied;
    // "C" got no answer: report it.
    std::function<void()> configTimedOut;
    // Whether "X" is still sent when "C" went unanswered: the window goes on with the options
    // it shows; a caller with no options of its own stops there, the download TimedOut.
    bool goOnWithoutConfig = true;
};

struct DownloadResult {
    WaitResult configWait = WaitResult::Done;
    // The outcome of "X"; Aborted or PortLost as well when the wait for "C" ended so, and "X"
    // was not sent; TimedOut when "C" went unanswered and the hooks said not to go on.
    WaitResult wait = WaitResult::Done;
    // When Done: the tables now in the channels, with the halves dropped beyond 192.
    ValueTable table;
};

// The probe's commands on top of a link: shared by the main window and the command-line tool.
// Each runs to its end inside the call, keeping the event loop going while it waits.
// ReplyError (a malformed reply, or one past the framer's bound) and PortError (a port that is
// not open) propagate; a ReplyError's text names the command, where in its reply and why
// (rejectedReplyText), and is told to onReplyRejected first.
class ProbeCommands {
public:
    // Pause between the commands of one operation; the event loop does not run meanwhile.
    static constexpr int kPauseMs = 50;

    explicit ProbeCommands(ProbeLink& link) : m_link(link) {}

    // Called with a ReplyError's text (UTF-8) just before it is thrown, for the log.
    void onReplyRejected(std::function<void(const std::string&)> told) {
        m_replyRejected = std::move(told);
    }

    // "W": the firmware version.
    IdentifyResult identify();
    // "R": the probe clears its own table.
    WaitResult reset();
    // Per channel: pack it, send its digit, then its options character, each answered before
    // the next, kPauseMs apart. optionsByte is read from channels at each send, so changes made
    // during the waits travel. Stops at the first command without an answer.
    UploadResult uploadConfig(capture::Channels& channels);
    // "C": the probe's options, parsed but not applied.
    ConfigDownloadResult downloadConfig();
    // "X": the probe's edge tables, parsed but not applied.
    ValuesDownloadResult downloadValues();
    // "C" applied to channels (hooks.configApplied), a pause, then "X" applied to channels.
    // A ReplyError from "C" ends the whole download before "X" is sent; one from "X" leaves
    // the edge tables as they were.
    DownloadResult download(capture::Channels& channels, const DownloadHooks& hooks = {});

private:
    WaitResult exchange(const QByteArray& command);
    // Throws the ReplyError of command's reply, told to m_replyRejected first.
    [[noreturn]] void reject(const QByteArray& command, std::string_view where,
                             const std::string& reason);
    // parse(lines) of command's reply; a ReplyError it throws is rethrown naming the reply.
    template <typename Parse>
    auto readReply(const QByteArray& command, std::string_view where, Parse parse);
    static void pause();

    ProbeLink& m_link;
    std::function<void(const std::string&)> m_replyRejected;
};

} // namespace probe
