#pragma once

#include "app/probe_controller.h"

#include <QEventLoop>
#include <QTimer>

// For window tests and benchmarks: runs the event loop until the probe command under way in
// the window, if any, has ended and what its result shows is shown. False when it was still
// under way after giveUpMs, a safety net only.
inline bool waitForCommandEnd(const app::ProbeController& controller, int giveUpMs = 60000) {
    if (!controller.commandRunning()) {
        return true;
    }
    QEventLoop loop;
    QObject::connect(&controller, &app::ProbeController::commandRunningChanged, &loop,
                     [&loop](bool running) {
                         if (!running) {
                             loop.quit();
                         }
                     });
    QTimer::singleShot(giveUpMs, &loop, &QEventLoop::quit);
    loop.exec();
    return !controller.commandRunning();
}
