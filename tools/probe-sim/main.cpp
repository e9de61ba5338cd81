/*
 * Sets up a virtual probe on a pseudo-terminal and answers it from a single-threaded loop. Setup
 * runs in a fixed order: arguments, edge table, stop signals, terminal, link, then the device path
 * on stdout. In serve, each byte read goes through the probe, its reply goes into the output
 * queue, and the queue decides when bytes may be written. ppoll is where the loop waits for input,
 * for room to write, for the next due time or for a stop signal.
 */
#include "tools/probe-sim/capture_file.h"
#include "tools/probe-sim/demo_capture.h"
#include "tools/probe-sim/device_link.h"
#include "tools/probe-sim/output_queue.h"
#include "tools/probe-sim/pseudo_terminal.h"
#include "tools/probe-sim/sim_options.h"
#include "tools/probe-sim/virtual_probe.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <poll.h>
#include <unistd.h>

namespace {

using probesim::OutputQueue;
using Clock = OutputQueue::Clock;

// The handler does no more than set this flag; volatile sig_atomic_t is a type a signal handler
// may write.
volatile std::sig_atomic_t g_stop = 0;

void onStopSignal(int) {
    g_stop = 1;
}

// SIGINT and SIGTERM stay blocked except inside ppoll, so a signal can never slip in between
// the check of g_stop and the wait.
sigset_t installStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigset_t previous;
    sigprocmask(SIG_BLOCK, &stopSignals, &previous);
    sigdelset(&previous, SIGINT);
    sigdelset(&previous, SIGTERM);
    // The caller's mask minus the two stop signals, so ppoll lets them in even if they were
    // already blocked when the program started.
    return previous;
}

timespec untilThen(Clock::time_point then, Clock::time_point now) {
    // A time already past becomes a zero wait, since ppoll rejects a negative timespec. A wait of
    // 1.25 s is returned as 1 s and 250,000,000 ns.
    const auto wait = std::max(then - now, Clock::duration::zero());
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(wait - seconds);
    return {static_cast<time_t>(seconds.count()), static_cast<long>(nanos.count())};
}

// Closing the pseudo-terminal discards what the front end has not read; give it up to two
// seconds to read the half reply first, so it sees the reply break off, not vanish.
void waitUntilRead(const probesim::PseudoTerminal& pty, const sigset_t& waitMask) {
    // 200 steps of 10 ms make the two seconds. ppoll without descriptors is a plain sleep that a
    // stop signal can cut short.
    const timespec step{0, 10'000'000};
    for (int i = 0; i < 200 && g_stop == 0 && pty.unreadBySlave() > 0; ++i) {
        ppoll(nullptr, 0, &step, &waitMask);
    }
}

// Answers the line until a stop signal or a hang-up. Returns the exit status.
int serve(probesim::PseudoTerminal& pty, probesim::VirtualProbe& probe, OutputQueue& queue,
          const sigset_t& waitMask) {
    const int fd = pty.masterFd();
    while (g_stop == 0) {
        const Clock::time_point now = Clock::now();
        // A hang-up reaches the front of the queue only after the bytes before it are written, so
        // closing here cuts off nothing still queued.
        if (queue.hangUpDue(now)) {
            waitUntilRead(pty, waitMask);
            pty.close();
            std::cerr << "quonstrel-probe-sim: hung up\n";
            return 0;
        }
        // POLLOUT is asked for only while bytes are due; otherwise a writable line would wake
        // ppoll at once and the loop would spin between paced pieces.
        const bool writable = !queue.due(now).empty();
        pollfd pfd{fd, static_cast<short>(POLLIN | (writable ? POLLOUT : 0)), 0};
        timespec timeout{};
        const timespec* limit = nullptr;
        // With bytes due, POLLOUT ends the wait. With bytes or a hang-up for later, the time-out
        // does. With an empty queue there is no limit, only input or a signal.
        if (!writable && queue.nextTime()) {
            timeout = untilThen(*queue.nextTime(), now);
            limit = &timeout;
        }
        if (ppoll(&pfd, 1, limit, &waitMask) < 0) {
            // A stop signal ends ppoll this way; the loop condition then sees g_stop.
            if (errno == EINTR) {
                continue;
            }
            std::cerr << "quonstrel-probe-sim: poll: " << std::strerror(errno) << '\n';
            return 1;
        }
        if ((pfd.revents & (POLLERR | POLLNVAL)) != 0) {
            std::cerr << "quonstrel-probe-sim: the pseudo-terminal failed\n";
            return 1;
        }
        if ((pfd.revents & POLLIN) != 0) {
            char buffer[256];
            const ssize_t count = read(fd, buffer, sizeof buffer);
            for (ssize_t i = 0; i < count; ++i) {
                // Bytes are answered one at a time in the order read, so replies queue up in
                // command order. A failed read gives -1 and skips the loop.
                queue.push(probe.receive(buffer[i]), Clock::now());
            }
        }
        if ((pfd.revents & POLLOUT) != 0) {
            const std::string_view bytes = queue.due(Clock::now());
            if (!bytes.empty()) {
                const ssize_t written = write(fd, bytes.data(), bytes.size());
                if (written > 0) {
                    // The master is non-blocking, so a write may take only part of the piece or
                    // fail. Only what was written is dropped; the rest is tried again on a later
                    // turn.
                    queue.consume(static_cast<std::size_t>(written));
                }
            }
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const probesim::ParsedArguments parsed =
        probesim::parseSimArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "quonstrel-probe-sim: " << parsed.error << '\n' << probesim::simUsage();
        return 2;
    }
    const probesim::SimOptions& options = parsed.options;
    // Tested after the error, so "--help" followed by an unknown argument still ends with status
    // 2.
    if (options.help) {
        std::cout << probesim::simUsage();
        return 0;
    }

    probesim::ProbeSetup setup;
    setup.version = options.version;
    setup.fault = options.fault;
    setup.faultTable = options.faultTable;
    setup.options = probesim::demoOptionCodes();
    // Built-in names are tried before files, so a file with such a name needs a path like ./full.
    if (options.capture.empty()) {
        setup.table = probesim::demoEdgeFrames();
    } else if (auto builtIn = probesim::builtInCapture(options.capture)) {
        setup.table = std::move(*builtIn);
    } else if (auto frames = probesim::readCaptureFile(options.capture)) {
        setup.table = std::move(*frames);
    } else {
        std::cerr << "quonstrel-probe-sim: cannot read " << options.capture << '\n';
        return 1;
    }

    // The parser can only check that an edge number is at least 1; whether the channel has that
    // many edges is known once the table is loaded.
    for (const probesim::EdgeShift& shift : options.moves.shifts) {
        const std::size_t edges = probesim::channelEdgeCount(setup.table, shift.channel);
        if (static_cast<std::size_t>(shift.edge) > edges) {
            std::cerr << "quonstrel-probe-sim: --shift-edge: channel " << shift.channel << " has "
                      << edges << " edges in the capture, no edge " << shift.edge << '\n';
            return 2;
        }
    }
    setup.moves = options.moves;

    // From here on a stop signal stays pending until serve waits, so it ends the program through a
    // normal return and the destructors run.
    const sigset_t waitMask = installStopSignals();
    probesim::PseudoTerminal pty;
    std::string error;
    if (!pty.open(error)) {
        std::cerr << "quonstrel-probe-sim: " << error << '\n';
        return 1;
    }
    // Declared after pty, so it is destroyed first, while the device it points to still exists.
    probesim::DeviceLink link;
    if (!options.link.empty() && !link.create(options.link, pty.devicePath(), error)) {
        std::cerr << "quonstrel-probe-sim: " << error << '\n';
        return 1;
    }
    // Printed once the link is in place, and flushed so that a program reading this through a pipe
    // gets the path before serving starts.
    std::cout << pty.devicePath() << std::endl;

    probesim::VirtualProbe probe(std::move(setup));
    OutputQueue queue(options.pace ? OutputQueue::kLineCharsPerSecond : 0);
    return serve(pty, probe, queue, waitMask);
}
