#pragma once

#include "app/main_window.h"
#include "capture/channel_data.h"
#include "tests/app/app_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/virtual_probe_process.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

// The main window, shown, in a fresh working folder whose "Probe"/"Device" is a virtual probe
// started with the given arguments; its reply time-out is short.
struct ProbeWindow {
    explicit ProbeWindow(const std::vector<std::string>& simArguments = {});

    void click(const char* button) const;
    bool enabled(const char* button) const;
    QString statusText(int panel) const;
    // The lines of the event log and of the values report.
    QStringList log() const;
    QStringList report() const;
    // The colour of the message line's text.
    QColor messageColour() const;

    AppFixture fx;
    VirtualProbeProcess sim;
    std::unique_ptr<app::MainWindow> w;
};

// Whether "Conectar", "Descargar", "Reiniciar Sonda", "Enviar Conf." and "Descargar Conf." are
// enabled, in this order.
std::vector<bool> probeButtonStates(const app::MainWindow& w);

// A table of 40 rows on channel 1 written in dir, for the virtual probe's --capture: about
// 0.7 s on the wire at 19200 baud, long enough to watch a download under way.
std::string slowTableFile(const TempDir& dir);

// The virtual probe's demo as a download leaves it, to keep in a capture file as the reference
// a download is compared with.
capture::Channels demoCapture();
