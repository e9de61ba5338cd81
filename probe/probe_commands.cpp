/*
 * Runs the probe's commands one at a time, as chains of callbacks over a ProbeLink. Each command
 * makes a shared result, which begin() registers with its completion before the first exchange is
 * sent. Replies and elapsed pauses come back through step(), which turns a pending abort or an
 * exception into the end of the command. end() only queues the finish; deliverEnd() then clears
 * the state, emits finished() and hands the result to the completion.
 */
#include "probe/probe_commands.h"

#include "probe/config_upload.h"
#include "probe/firmware_version.h"
#include "probe/port_error.h"
#include "probe/rejected_reply.h"
#include "probe/reply_error.h"

#include <utility>

namespace probe {

ProbeCommands::ProbeCommands(ProbeLink& link, QObject* parent) : QObject(parent), m_link(link) {
    m_pause.setSingleShot(true);
    // Never shorter than asked: a coarse timer may fire up to 5 % early.
    m_pause.setTimerType(Qt::PreciseTimer);
    // The continuation is moved out of m_afterPause before it runs, so it can set a new one
    // without destroying the function being executed. step() keeps its exceptions from leaving the
    // timer's slot.
    connect(&m_pause, &QTimer::timeout, this,
            [this] { step([this] { std::exchange(m_afterPause, nullptr)(); }); });
}

ProbeCommands::~ProbeCommands() {
    if (isRunning()) {
        // The completion is not called in this case: a queued deliverEnd() is dropped with the
        // object.
        m_link.abortWait();
    }
}

// m_outcome is a bare pointer to the result that m_deliver's capture keeps alive, so both are set
// and cleared together. If first() throws, the caller gets the exception, and neither started()
// nor the completion follows.
template <typename Result>
void ProbeCommands::begin(std::shared_ptr<Result> result, Completion<Result> done,
                          const std::function<void()>& first) {
    if (isRunning()) {
        throw PortError(kCommandWaitingText);
    }
    m_outcome = result.get();
    m_deliver = [result, done = std::move(done)] { done(*result); };
    try {
        first();
    } catch (...) {
        m_outcome = nullptr;
        m_deliver = nullptr;
        throw;
    }
    emit started();
}

// next runs only when the link reports no error and no overflow, but the wait may still have timed
// out or been aborted, so next must check it.
void ProbeCommands::exchange(const QByteArray& command, std::function<void(WaitResult)> next) {
    m_link.send(
        command, this,
        [this, command, next = std::move(next)](WaitResult wait, const CommandFailure& error) {
            step([&] {
                if (error) {
                    // Raised again inside step(), so a link failure reaches the outcome by the
                    // same path as an unreadable reply.
                    error->raise();
                }
                if (m_link.replyOverflowed()) {
                    // reject() throws, so an overflowed reply never reaches next.
                    reject(command, {}, overflowReason());
                }
                next(wait);
            });
        });
}

void ProbeCommands::pauseThen(std::function<void()> next) {
    m_afterPause = std::move(next);
    m_pause.start(kPauseMs);
}

void ProbeCommands::step(const std::function<void()>& body) {
    // Once end() has been called, a late callback of the same command does nothing.
    if (!isRunning() || m_ending) {
        return;
    }
    // The body is skipped, so no further command is sent after an abort, even if the reply had
    // arrived.
    if (m_abortAsked) {
        m_outcome->wait = WaitResult::Aborted;
        end();
        return;
    }
    try {
        body();
    } catch (...) {
        m_outcome->error = CommandError::ofCurrentException();
        end();
    }
}

void ProbeCommands::end() {
    if (m_ending) {
        return;
    }
    m_ending = true;
    m_pause.stop();
    m_afterPause = nullptr;
    // Queued, so the completion runs from the event loop after the current callbacks have unwound,
    // and finished() cannot come before begin() has emitted started().
    QMetaObject::invokeMethod(this, &ProbeCommands::deliverEnd, Qt::QueuedConnection);
}

void ProbeCommands::deliverEnd() {
    // Held locally and with the state cleared first, so that a slot of finished() or the
    // completion itself can begin the next command while this result stays alive.
    const std::function<void()> deliver = std::exchange(m_deliver, nullptr);
    m_outcome = nullptr;
    m_ending = false;
    m_abortAsked = false;
    emit finished();
    deliver();
}

void ProbeCommands::abort() {
    if (!isRunning() || m_ending) {
        return;
    }
    m_abortAsked = true;
    // During a pause no reply is awaited, so no completion would come back from the link; the
    // command has to end here.
    if (m_pause.isActive()) {
        m_pause.stop();
        m_afterPause = nullptr;
        m_outcome->wait = WaitResult::Aborted;
        end();
        return;
    }
    // Its completion comes back Aborted, or, if the wait had just ended, with m_abortAsked
    // seen by the next step.
    m_link.abortWait();
}

// Does not return: the m_replyRejected handler, if set, gets the text first, then the same text is
// thrown for step() to record.
void ProbeCommands::reject(const QByteArray& command, std::string_view where,
                           const std::string& reason) {
    const std::string text = rejectedReplyText(command.toStdString(), where, reason);
    if (m_replyRejected) {
        m_replyRejected(text);
    }
    throw ReplyError(text);
}

// Adds the command and the place in the reply to a parser's ReplyError. Other exceptions pass
// through unchanged.
template <typename Parse>
auto ProbeCommands::readReply(const QByteArray& command, std::string_view where, Parse parse) {
    try {
        return parse(m_link.replyLines());
    } catch (const ReplyError& e) {
        reject(command, where, e.what());
    }
}

void ProbeCommands::identify(Completion<IdentifyResult> done) {
    auto result = std::make_shared<IdentifyResult>();
    begin(result, std::move(done), [this, result] {
        exchange("W", [this, result](WaitResult wait) {
            result->wait = wait;
            // An answer without a complete frame ends as Done with no version; a time-out has no
            // version either, so wait tells them apart.
            if (wait == WaitResult::Done) {
                result->version = firmwareVersion(m_link.replyLines());
            }
            end();
        });
    });
}

void ProbeCommands::reset(Completion<CommandOutcome> done) {
    auto result = std::make_shared<CommandOutcome>();
    begin(result, std::move(done), [this, result] {
        exchange("R", [this, result](WaitResult wait) {
            result->wait = wait;
            end();
        });
    });
}

// channels is held by reference through every step, so it must outlive the command.
void ProbeCommands::uploadConfig(capture::Channels& channels, Completion<UploadResult> done) {
    auto result = std::make_shared<UploadResult>();
    begin(result, std::move(done), [this, &channels, result] { uploadStep(0, channels, result); });
}

void ProbeCommands::uploadStep(int index, capture::Channels& channels,
                               const std::shared_ptr<UploadResult>& result) {
    // Per channel its digit, then its options character as they stand now.
    const int channel = index / 2;
    // Even steps send the digit, odd ones the options: index 3 is channel 1 counted from 0,
    // options; index 4 is channel 2, digit '3'.
    const bool options = index % 2 == 1;
    capture::ChannelRecord& record = channels[static_cast<std::size_t>(channel)];
    if (!options) {
        // Packed once per channel, before its digit goes out, and not again before its options
        // character.
        capture::packOptions(record);
    }
    const QByteArray command(1, options ? optionsCharacter(record.optionsByte)
                                        : static_cast<char>('1' + channel));
    exchange(command, [this, index, channel, options, &channels, result](WaitResult wait) {
        result->wait = wait;
        if (wait != WaitResult::Done) {
            // Nothing after it is sent.
            result->failedChannel = channel;
            // A time-out at index 3 leaves failedChannel 1, failedOnOptions true and answered 3. A
            // failure raised as an exception does not get here and leaves these fields unset.
            result->failedOnOptions = options;
            end();
            return;
        }
        ++result->answered;
        pauseThen([this, index, &channels, result] {
            // With three channels the last index is 5. The pause follows that reply too, so the
            // message is made only after it.
            if (index + 1 < 2 * capture::kChannelCount) {
                uploadStep(index + 1, channels, result);
            } else {
                result->message = sentMessage(channels);
                end();
            }
        });
    });
}

// next is called for an unfinished wait too, with zeroed bytes. A reply of 1, 1, 1 also gives
// zeros, so wait must be checked before the bytes are used.
void ProbeCommands::askConfig(std::function<void(WaitResult, const ConfigBytes&)> next) {
    exchange("C", [this, next = std::move(next)](WaitResult wait) {
        // Only its first line is read.
        next(wait, wait == WaitResult::Done ? readReply("C", "primera línea", parseConfigReply)
                                            : ConfigBytes{});
    });
}

void ProbeCommands::askValues(std::function<void(WaitResult, const ValueTable&)> next) {
    exchange("X", [this, next = std::move(next)](WaitResult wait) {
        next(wait, wait == WaitResult::Done ? readReply("X", {}, parseValueTable) : ValueTable{});
    });
}

void ProbeCommands::downloadConfig(Completion<ConfigDownloadResult> done) {
    auto result = std::make_shared<ConfigDownloadResult>();
    begin(result, std::move(done), [this, result] {
        askConfig([this, result](WaitResult wait, const ConfigBytes& bytes) {
            result->wait = wait;
            result->bytes = bytes;
            end();
        });
    });
}

void ProbeCommands::downloadValues(Completion<ValuesDownloadResult> done) {
    auto result = std::make_shared<ValuesDownloadResult>();
    begin(result, std::move(done), [this, result] {
        askValues([this, result](WaitResult wait, const ValueTable& table) {
            result->wait = wait;
            result->table = table;
            end();
        });
    });
}

// Asks for the configuration, pauses, then asks for the values. Both channels and whatever the
// hooks refer to must last until the command ends.
void ProbeCommands::download(capture::Channels& channels, DownloadHooks hooks,
                             Completion<DownloadResult> done) {
    auto result = std::make_shared<DownloadResult>();
    const auto values = [this, &channels, result] {
        askValues([this, &channels, result](WaitResult wait, const ValueTable& table) {
            result->wait = wait;
            if (wait == WaitResult::Done) {
                // Applied only once the whole table has been parsed, so an unreadable reply leaves
                // the channels' values as they were.
                applyValueTable(channels, table);
                result->table = table;
            }
            end();
        });
    };
    begin(result, std::move(done), [this, &channels, hooks = std::move(hooks), result, values] {
        askConfig(
            [this, &channels, hooks, result, values](WaitResult wait, const ConfigBytes& bytes) {
                result->configWait = wait;
                switch (wait) {
                case WaitResult::Done:
                    // Applied before the values are asked for, so the channels keep the new
                    // configuration even if that second exchange fails.
                    applyConfigBytes(channels, bytes);
                    if (hooks.configApplied) {
                        // Hooks run inside step(): one that throws ends the command with its
                        // error, and one that calls abort() ends it at the next step.
                        hooks.configApplied();
                    }
                    break;
                case WaitResult::TimedOut:
                    if (hooks.configTimedOut) {
                        hooks.configTimedOut();
                    }
                    // When going on, configWait stays TimedOut while wait takes the result of the
                    // values exchange.
                    if (!hooks.goOnWithoutConfig) {
                        result->wait = WaitResult::TimedOut;
                        end();
                        return;
                    }
                    break;
                case WaitResult::Aborted:
                case WaitResult::PortLost:
                    result->wait = wait;
                    end();
                    return;
                }
                pauseThen(values);
            });
    });
}

} // namespace probe
