// The main window against the real virtual probe over a pseudo-terminal.
#include "app/main_window.h"
#include "app/probe_controller.h"
#include "probe/probe_link.h"
#include "tests/app/probe_window.h"
#include "tests/app/window_controls.h"
#include "ui/status_light.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

bool connectedLight(const TFrmMain& w) {
    return child<ui::StatusLight>(w, "ApdStatusLight_Serie_Connected").Lit();
}

const QString kNoHardware = QStringLiteral("ERROR : No puedo conectar con Hardware : PIC 18F4550");

std::vector<bool> probeButtonStates(const TFrmMain& w) {
    std::vector<bool> states;
    for (const char* button :
         {"BtnConecta", "BtnDownload", "BtnReiniciar", "BtnUploadConf", "BtnDownloadConf"}) {
        states.push_back(child<QPushButton>(w, button).isEnabled());
    }
    return states;
}

TEST(ProbeWindow, ConnectShowsTheVersionAndEnablesTheProbeButtons) {
    ProbeWindow p({"--version", "V3"});
    ASSERT_FALSE(p.sim.device().empty());
    p.click("BtnConecta");
    EXPECT_EQ(p.statusText(1), QStringLiteral("Firmware : V3"));
    EXPECT_EQ(probeButtonStates(*p.w), (std::vector<bool>{true, true, true, true, true}));
    const QString line =
        QStringLiteral("Conectado con Hardware : PIC 18F4550 Firmware : Versión V3");
    EXPECT_EQ(p.log(), QStringList{line});
    EXPECT_EQ(child<QLabel>(*p.w, "LblMsg").text(), QStringLiteral(" > ") + line);
    EXPECT_EQ(p.messageColour(), QColor(Qt::white));
    EXPECT_TRUE(connectedLight(*p.w));
    EXPECT_TRUE(p.fx.dialogs().messages.isEmpty());

    // Closing the window closes the port, which writes the trace of the exchange.
    p.w->close();
    EXPECT_FALSE(connectedLight(*p.w));
    QFile trace(QStringLiteral("Quonstrel.trc"));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    EXPECT_EQ(trace.readAll(), QByteArray("Transmit: W\r\nReceive: {V3}^\r\n"));
}

TEST(ProbeWindow, SilentProbeIsReportedAndASecondConnectDoesNotReopen) {
    ProbeWindow p({"--fault", "silent"});
    p.click("BtnConecta");
    EXPECT_EQ(p.fx.dialogs().messages, QStringList{kNoHardware});
    EXPECT_EQ(p.log(), QStringList{kNoHardware});
    EXPECT_EQ(p.messageColour(), QColor(Qt::red));
    EXPECT_EQ(p.statusText(1), QStringLiteral("Firmware"));
    EXPECT_EQ(probeButtonStates(*p.w), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_TRUE(probeController(*p.w).link().isOpen());

    p.click("BtnConecta");
    EXPECT_TRUE(probeController(*p.w).link().isOpen());
    EXPECT_EQ(p.fx.dialogs().messages.size(), 2);
    EXPECT_TRUE(p.fx.dialogs().errors.isEmpty()); // no second open, so no "port busy" error
}

TEST(ProbeWindow, AReplyWithoutAFrameIsReportedAndChangesNothing) {
    ProbeWindow p({"--fault", "open-frame"});
    p.click("BtnConecta");
    EXPECT_EQ(p.log(), QStringList{"ERROR : La sonda respondió sin datos"});
    EXPECT_EQ(p.messageColour(), QColor(Qt::red));
    EXPECT_EQ(p.statusText(1), QStringLiteral("Firmware"));
    EXPECT_EQ(probeButtonStates(*p.w), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_TRUE(p.fx.dialogs().messages.isEmpty());
}

TEST(ProbeWindow, ResetLogsTheTimeOfTheReset) {
    ProbeWindow p;
    p.click("BtnConecta");
    p.click("BtnReiniciar");
    ASSERT_EQ(p.log().size(), 2);
    EXPECT_TRUE(p.log().last().endsWith(" > Reiniciada tabla de valores en PIC 18F4550"));
    EXPECT_GT(p.log().last().indexOf(':'), 0); // begins with the date and time
}

TEST(ProbeWindow, ProbeButtonsAreDisabledOnlyWhileAReplyIsAwaited) {
    ProbeWindow p({"--fault", "no-end"});
    std::vector<bool> during;
    bool channelUsable = false;
    QTimer::singleShot(50, p.w.get(), [&] {
        during = probeButtonStates(*p.w);
        auto& active = child<QPushButton>(*p.w, "BtnActiveC1");
        channelUsable = active.isEnabled();
        active.click(); // the channel controls stay usable
    });
    p.click("BtnConecta");
    EXPECT_EQ(during, (std::vector<bool>{false, false, false, false, false}));
    EXPECT_TRUE(channelUsable);
    EXPECT_TRUE(p.w->channels()[0].Active);
    EXPECT_EQ(probeButtonStates(*p.w), (std::vector<bool>{true, false, false, false, false}));
}

TEST(ProbeWindow, ClosingDuringAWaitEndsTheWaitAtOnce) {
    ProbeWindow p({"--fault", "silent"});
    probeController(*p.w).setReplyTimeoutMs(probe::ProbeLink::kDefaultTimeoutMs);
    QSignalSpy closed(p.w.get(), &TFrmMain::closed);
    QTimer::singleShot(50, p.w.get(), [&] { p.w->close(); });
    p.click("BtnConecta");
    // Had the wait ended by time-out the silent probe would have been reported.
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(p.fx.dialogs().messages.isEmpty());
    EXPECT_FALSE(probeController(*p.w).link().isOpen());
    EXPECT_EQ(p.fx.store().IniReadInteger("Common Settings", "Scale", -5), 9);
    EXPECT_TRUE(QFile::exists(QStringLiteral("Quonstrel.trc")));
}

} // namespace
