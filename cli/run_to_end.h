#pragma once

#include <QEventLoop>
#include <QTimer>

#include <exception>
#include <optional>

namespace cli {

// Runs one asynchronous probe command to its end on an event loop of its own: the tool does
// one thing at a time and waits for each, at its top level. start is handed the completion and
// starts the command; what start throws goes through. The result the completion got; nothing
// when giveUpMs, if given, passed first.
template <typename Result, typename Start>
std::optional<Result> runToEnd(const Start& start, int giveUpMs = -1) {
    std::optional<Result> result;
    QEventLoop loop;
    start([&result, &loop](const Result& ended) {
        result = ended;
        loop.quit();
    });
    if (!result) {
        if (giveUpMs >= 0) {
            QTimer::singleShot(giveUpMs, &loop, &QEventLoop::quit);
        }
        loop.exec();
    }
    return result;
}

// The result of a probe command run to its end; a failure it carries is thrown here.
template <typename Result, typename Start> Result resultOf(const Start& start) {
    const std::optional<Result> result = runToEnd<Result>(start);
    if (result->error) {
        result->error->raise();
    }
    return *result;
}

} // namespace cli
