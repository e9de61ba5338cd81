#pragma once

#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace cli {

// SIGINT and SIGTERM caught while it lives: the handler notes the signal
// (files::noteInterruption) and wakes the event loop, which calls interrupted, so the command ends
// through its own paths and the port, its locks and the temporaries are released. Where the
// handler cannot be set up, the signals end the program as they always do.
class InterruptionSignals {
public:
    explicit InterruptionSignals(std::function<void()> interrupted);
    ~InterruptionSignals();
    InterruptionSignals(const InterruptionSignals&) = delete;
    InterruptionSignals& operator=(const InterruptionSignals&) = delete;

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace cli
