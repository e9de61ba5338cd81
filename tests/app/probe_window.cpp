/*
 * Joins a main window to a virtual probe and reads its widgets by name, so that tests act and
 * check through what the user sees. The constructor stores the probe's device before a test can
 * press "Conectar". The free functions give the button states, a capture file for the probe and
 * the channel data to expect from its demo.
 */
#include "tests/app/probe_window.h"

#include "app/log/event_log_window.h"
#include "app/probe_controller.h"
#include "app/status_panels.h"
#include "probe/config_reply.h"
#include "probe/value_table.h"
#include "reports/ui/values_window.h"
#include "tests/app/window_controls.h"
#include "tests/support/timeouts.h"
#include "tools/probe-sim/demo_capture.h"

#include <QLabel>
#include <QPushButton>

#include <fstream>

// The members are built in the order fx, sim, w and destroyed in reverse, so the window goes
// before the probe and the store it uses.
ProbeWindow::ProbeWindow(const std::vector<std::string>& simArguments) : sim(simArguments) {
    fx.store().writeString("Probe", "Device", QString::fromStdString(sim.device()));
    w = std::make_unique<app::MainWindow>(fx.store());
    probeController(*w).setReplyTimeoutMs(kShortReplyTimeoutMs);
    w->show();
}

// The leading :: is needed in the body: the member's name hides the free function, and the call
// with two arguments would not compile.
void ProbeWindow::click(const char* button) const {
    ::click(*w, button);
}

bool ProbeWindow::enabled(const char* button) const {
    return ::enabled(*w, button);
}

QString ProbeWindow::statusText(int panel) const {
    return child<app::StatusPanels>(*w, "statusBar").text(panel);
}

QStringList ProbeWindow::log() const {
    return listedLines(*w->eventLogWindow());
}

QStringList ProbeWindow::report() const {
    return listedLines(*w->valuesWindow());
}

QColor ProbeWindow::messageColour() const {
    return child<QLabel>(*w, "messageLine").palette().color(QPalette::WindowText);
}

std::vector<bool> probeButtonStates(const app::MainWindow& w) {
    std::vector<bool> states;
    for (const char* button : {"connectButton", "downloadButton", "resetButton",
                               "uploadOptionsButton", "downloadOptionsButton"}) {
        states.push_back(child<QPushButton>(w, button).isEnabled());
    }
    return states;
}

std::string slowTableFile(const TempDir& dir) {
    std::string table = dir.file("slow.cap");
    std::ofstream out(table);
    // Row 1 holds 10100 and 10150, row 40 holds 14000 and 14050, so the times keep five digits
    // without padding.
    for (int i = 1; i <= 40; ++i) {
        out << "{0001 1 00000 " << 10000 + i * 100 << " 1 00000 " << 10050 + i * 100 << "}\n";
    }
    return table;
}

capture::Channels demoCapture() {
    capture::Channels channels{};
    // The probe sends each options byte plus one.
    const probesim::OptionCodes codes = probesim::demoOptionCodes();
    probe::ConfigBytes bytes{};
    for (std::size_t c = 0; c < bytes.size(); ++c) {
        // A code of 209 becomes 208. The subtraction is done in int, hence the cast back to a
        // byte.
        bytes[c] = static_cast<std::uint8_t>(codes[c] - 1);
    }
    probe::applyConfigBytes(channels, bytes);
    probe::applyValueTable(channels, probe::parseValueTable(probesim::demoEdgeFrames()));
    return channels;
}
