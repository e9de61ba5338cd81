#pragma once

#include "capture/channel_data.h"
#include "probe/command_error.h"
#include "probe/config_reply.h"
#include "probe/probe_link.h"
#include "probe/value_table.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace probe {

using WaitResult = ProbeLink::WaitResult;

// How a command ended; every command's result carries it.
struct CommandOutcome {
    // Done when every reply it waited for arrived; else how the first wait that did not end
    // Done ended, or Aborted when abort() cut a pause short.
    WaitResult wait = WaitResult::Done;
    // Set when the command failed, and then the rest of the result says nothing: a reply that
    // cannot be read (Reply; its text names the command, where in its reply and why, and was
    // told to onReplyRejected), a command that could not be written (Port) or a device gone
    // before a send (DeviceGone).
    CommandFailure error;
};

struct IdentifyResult : CommandOutcome {
    // When Done: the first frame's content in UTF-8, or nothing when the reply held no
    // complete frame (the probe answered without data).
    std::optional<std::string> version;
};

struct UploadResult : CommandOutcome {
    // Commands answered, in order: "1", options 1, "2", options 2, "3", options 3.
    int answered = 0;
    // When a wait ended without its reply: the channel (0..2) whose command it was, and
    // whether it was its options character (else its digit). Nothing after it was sent.
    int failedChannel = -1;
    bool failedOnOptions = false;
    // When Done: "¡Enviado! Channel1=… Channel2=… Channel3=…" (UTF-8).
    std::string message;
};

struct ConfigDownloadResult : CommandOutcome {
    // When Done: the options the probe reported.
    ConfigBytes bytes{};
};

struct ValuesDownloadResult : CommandOutcome {
    // When Done: the edge tables the probe reported.
    ValueTable table;
};

// What the full download tells its caller while it runs.
struct DownloadHooks {
    // "C" answered and its options applied to the channels: refresh the channel controls.
    std::function<void()> configApplied;
    // "C" got no answer: report it. The download goes on (or not) once this returns.
    std::function<void()> configTimedOut;
    // Whether "X" is still sent when "C" went unanswered: the window goes on with the options
    // it shows; a caller with no options of its own stops there, the download TimedOut.
    bool goOnWithoutConfig = true;
};

struct DownloadResult : CommandOutcome {
    // How the wait for "C" ended. wait is the outcome of "X"; Aborted or PortLost as well when
    // the wait for "C" ended so, and "X" was not sent; TimedOut when "C" went unanswered and
    // the hooks said not to go on.
    WaitResult configWait = WaitResult::Done;
    // When Done: the tables now in the channels, with the halves dropped beyond 192.
    ValueTable table;
};

// The probe's commands on top of a link: shared by the main window and the command-line tool.
// Each command is a short sequence on the event loop (send, wait for the framed reply, the
// pause between commands as a timer, the next step) that ends in one call of its completion,
// with its result; nothing blocks and no event loop of its own runs. One command at a time.
//
// Starting a command throws PortError, and its completion is never called, when it cannot
// start: another command is under way (kCommandWaitingText), the port is not open, or the first
// write fails. Once started, every failure reaches the completion as the result's error. The
// completion is called from the event loop, never inside the call that started or aborted the
// command, and not at all once these commands are destroyed; it must not throw. Channels given
// to a command must outlive it.
class ProbeCommands : public QObject {
    Q_OBJECT
public:
    // Pause between the commands of one operation, for the probe to get ready for the next.
    static constexpr int kPauseMs = 50;

    template <typename Result> using Completion = std::function<void(const Result&)>;

    explicit ProbeCommands(ProbeLink& link, QObject* parent = nullptr);
    // A command still under way has its wait aborted; its completion is not called.
    ~ProbeCommands() override;

    // Called with a ReplyError's text (UTF-8) as the reply is rejected, for the log.
    void onReplyRejected(std::function<void(const std::string&)> told) {
        m_replyRejected = std::move(told);
    }

    // "W": the firmware version.
    void identify(Completion<IdentifyResult> done);
    // "R": the probe clears its own table.
    void reset(Completion<CommandOutcome> done);
    // Per channel: pack it, send its digit, then its options character, each answered before
    // the next, kPauseMs apart. optionsByte is read from channels at each send, so changes made
    // meanwhile travel. Stops at the first command without an answer.
    void uploadConfig(capture::Channels& channels, Completion<UploadResult> done);
    // "C": the probe's options, parsed but not applied.
    void downloadConfig(Completion<ConfigDownloadResult> done);
    // "X": the probe's edge tables, parsed but not applied.
    void downloadValues(Completion<ValuesDownloadResult> done);
    // "C" applied to channels (hooks.configApplied), a pause, then "X" applied to channels.
    // A ReplyError from "C" ends the whole download before "X" is sent; one from "X" leaves
    // the edge tables as they were.
    void download(capture::Channels& channels, DownloadHooks hooks,
                  Completion<DownloadResult> done);

    // A command is under way: from its start until its completion has been called.
    bool isRunning() const { return m_outcome != nullptr; }
    // Ends the command under way with Aborted: its wait is aborted or its pause cut short, and
    // nothing more is sent. Does nothing when none runs.
    void abort();

signals:
    // A command started: its first command is on its way.
    void started();
    // The command under way ended; its completion is called right after.
    void finished();

private:
    // Starts a command whose result is result: first sends its first command.
    template <typename Result>
    void begin(std::shared_ptr<Result> result, Completion<Result> done,
               const std::function<void()>& first);
    // Sends command; next gets how its wait ended, once the reply is known to be within its
    // bound.
    void exchange(const QByteArray& command, std::function<void(WaitResult)> next);
    // Runs next after kPauseMs.
    void pauseThen(std::function<void()> next);
    // Runs a step of the command under way: an error it throws ends the command with it; after
    // abort() it ends the command Aborted instead.
    void step(const std::function<void()>& body);
    // Ends the command under way: its completion is called from the event loop.
    void end();
    void deliverEnd();
    // "C" sent and its reply read; next gets its wait and, when Done, the options.
    void askConfig(std::function<void(WaitResult, const ConfigBytes&)> next);
    // "X" sent and its reply read; next gets its wait and, when Done, the tables.
    void askValues(std::function<void(WaitResult, const ValueTable&)> next);
    // The upload's command index (0 to 5: channel 1's digit, its options character, channel 2's
    // digit...) and those after it.
    void uploadStep(int index, capture::Channels& channels,
                    const std::shared_ptr<UploadResult>& result);
    // Throws the ReplyError of command's reply, told to m_replyRejected first.
    [[noreturn]] void reject(const QByteArray& command, std::string_view where,
                             const std::string& reason);
    // parse(lines) of command's reply; a ReplyError it throws is rethrown naming the reply.
    template <typename Parse>
    auto readReply(const QByteArray& command, std::string_view where, Parse parse);

    ProbeLink& m_link;
    std::function<void(const std::string&)> m_replyRejected;
    QTimer m_pause;
    std::function<void()> m_afterPause;
    // The command under way: its result, and the call of its completion with it.
    CommandOutcome* m_outcome = nullptr;
    std::function<void()> m_deliver;
    bool m_ending = false;
    bool m_abortAsked = false;
};

} // namespace probe
