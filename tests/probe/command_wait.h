#pragma once

#include "cli/run_to_end.h"
#include "probe/probe_link.h"

#include <QByteArray>
#include <QObject>

#include <gtest/gtest.h>

#include <exception>
#include <optional>

// Only a safety net, never a measurement: a full table at the line rate takes about 11 s.
inline constexpr int kCommandGiveUpMs = 60000;

// The command-line tool's runToEnd, checked: the completion is called from the event loop,
// never inside start, and the command ends within the safety net (else the test fails and a
// default result comes back).
template <typename Result, typename Start> Result checkedRunToEnd(const Start& start) {
    bool calledInside = false;
    bool started = false;
    const std::optional<Result> result = cli::runToEnd<Result>(
        [&](const auto& done) {
            start([&calledInside, &started, done](const Result& ended) {
                calledInside = calledInside || !started;
                done(ended);
            });
            started = true;
        },
        kCommandGiveUpMs);
    EXPECT_FALSE(calledInside) << "the completion was called inside the call that started it";
    EXPECT_TRUE(result.has_value()) << "the command did not end";
    return result.value_or(Result{});
}

// Sends command on link and runs the event loop until its wait has ended: how it ended. The
// write error of a command held back for a quiet line is thrown.
inline probe::ProbeLink::WaitResult sendAndWait(probe::ProbeLink& link, const QByteArray& command) {
    struct Ended {
        probe::ProbeLink::WaitResult result = probe::ProbeLink::WaitResult::Aborted;
        probe::CommandFailure error;
    };
    // Nothing is called once the wait is given up.
    QObject context;
    const Ended ended = checkedRunToEnd<Ended>([&link, &command, &context](const auto& done) {
        link.send(command, &context,
                  [done](probe::ProbeLink::WaitResult result, const probe::CommandFailure& error) {
                      done(Ended{result, error});
                  });
    });
    if (ended.error) {
        ended.error->raise();
    }
    return ended.result;
}
