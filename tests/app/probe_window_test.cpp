// The main window against the real virtual probe over a pseudo-terminal.
#include "app/main_window.h"
#include "app/probe_controller.h"
#include "app/start_download.h"
#include "probe/device_lock.h"
#include "probe/probe_link.h"
#include "probe/reply_framer.h"
#include "probe/value_table.h"
#include "reports/ui/values_window.h"
#include "tests/app/probe_window.h"
#include "tests/app/window_controls.h"
#include "tests/support/command_end.h"
#include "tests/support/peak_memory.h"
#include "tests/support/temp_dir.h"
#include "tools/probe-sim/demo_capture.h"
#include "tools/probe-sim/fault_injector.h"
#include "tools/probe-sim/virtual_probe.h"
#include "ui/status_light.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <fstream>
#include <functional>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {

bool connectedLight(const app::MainWindow& w) {
    return child<ui::StatusLight>(w, "connectedLight").lit();
}

const QString kNoHardware = QStringLiteral("ERROR : No puedo conectar con Hardware : PIC 18F4550");

TEST(ProbeWindow, ConnectShowsTheVersionAndEnablesTheProbeButtons) {
    ProbeWindow p({"--version", "V3"});
    ASSERT_FALSE(p.sim.device().empty());
    p.click("connectButton");
    EXPECT_EQ(p.statusText(1), QStringLiteral("Firmware : V3"));
    EXPECT_EQ(probeButtonStates(*p.w), (std::vector<bool>{true, true, true, true, true}));
    const QString line =
        QStringLiteral("Conectado con Hardware : PIC 18F4550 Firmware : Versión V3");
    EXPECT_EQ(p.log(), QStringList{line});
    EXPECT_EQ(child<QLabel>(*p.w, "messageLine").text(), QStringLiteral(" > ") + line);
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

// "Conectar" opens the port and asks for the version through the link, so its first command
// follows the link's rule: on a silent line it leaves after the look, not the quiet wait. The
// link runs on a clock the test moves by hand.
TEST(ProbeWindow, ConectarsFirstCommandLeavesAfterTheLookOnASilentLine) {
    ProbeWindow p({"--version", "V3"});
    ASSERT_FALSE(p.sim.device().empty());
    probe::ProbeLink& link = probeController(*p.w).link();
    qint64 clock = 1000;
    link.setClock([&clock] { return clock; });
    child<QPushButton>(*p.w, "connectButton").click();
    ASSERT_TRUE(link.isOpen());
    clock += probe::ProbeLink::kLookMs - 1;
    // Long enough for any timer the link holds to fire and read the clock again.
    QTest::qWait(probe::ProbeLink::kQuietMs + 50);
    EXPECT_EQ(link.trace().size(), 0u) << "sent before the look ended";

    clock += 1;
    ASSERT_TRUE(waitForCommandEnd(probeController(*p.w)));
    EXPECT_EQ(p.statusText(1), QStringLiteral("Firmware : V3"));
}

TEST(ProbeWindow, ControlCharactersInTheVersionAreShownEscaped) {
    ProbeWindow p({"--version", "V1\x1b[2J\x07 \xe1"});
    ASSERT_FALSE(p.sim.device().empty());
    p.click("connectButton");
    const QString version = QStringLiteral("V1\\x1B[2J\\x07 á");
    EXPECT_EQ(p.statusText(1), QStringLiteral("Firmware : ") + version);
    EXPECT_EQ(p.log(), QStringList{QStringLiteral(
                                       "Conectado con Hardware : PIC 18F4550 Firmware : Versión ") +
                                   version});
}

TEST(ProbeWindow, SilentProbeIsReportedAndASecondConnectDoesNotReopen) {
    ProbeWindow p({"--fault", "silent"});
    p.click("connectButton");
    EXPECT_EQ(p.fx.dialogs().messages, QStringList{kNoHardware});
    EXPECT_EQ(p.log(), QStringList{kNoHardware});
    EXPECT_EQ(p.messageColour(), QColor(Qt::red));
    EXPECT_EQ(p.statusText(1), QStringLiteral("Firmware"));
    EXPECT_EQ(probeButtonStates(*p.w), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_TRUE(probeController(*p.w).link().isOpen());

    p.click("connectButton");
    EXPECT_TRUE(probeController(*p.w).link().isOpen());
    EXPECT_EQ(p.fx.dialogs().messages.size(), 2);
    EXPECT_TRUE(p.fx.dialogs().errors.isEmpty()); // no second open, so no "port busy" error
}

TEST(ProbeWindow, AReplyWithoutAFrameIsReportedAndChangesNothing) {
    ProbeWindow p({"--fault", "open-frame"});
    p.click("connectButton");
    EXPECT_EQ(p.log(), QStringList{"ERROR : La sonda respondió sin datos"});
    EXPECT_EQ(p.messageColour(), QColor(Qt::red));
    EXPECT_EQ(p.statusText(1), QStringLiteral("Firmware"));
    EXPECT_EQ(probeButtonStates(*p.w), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_TRUE(p.fx.dialogs().messages.isEmpty());
}

// "Reiniciar Sonda" asks first: the probe's table may hold a capture not yet downloaded.
TEST(ProbeWindow, ResetAsksFirstAndLogsTheTimeOfTheReset) {
    for (const bool agreed : {false, true}) {
        SCOPED_TRACE(agreed ? "OK" : "Cancel");
        ProbeWindow p;
        p.click("connectButton");
        p.fx.dialogs().confirmAnswer = agreed;
        p.click("resetButton");
        EXPECT_EQ(p.fx.dialogs().confirmations,
                  QStringList{"¿Borrar la tabla de la sonda? Los valores que no se hayan "
                              "descargado se perderán."});
        if (!agreed) {
            EXPECT_EQ(p.log().size(), 1); // the connection alone: nothing was sent
            continue;
        }
        ASSERT_EQ(p.log().size(), 2);
        EXPECT_TRUE(p.log().last().endsWith(" > Reiniciada tabla de valores en PIC 18F4550"));
        EXPECT_GT(p.log().last().indexOf(':'), 0); // begins with the date and time
    }
}

TEST(ProbeWindow, ProbeButtonsAreDisabledOnlyWhileAReplyIsAwaited) {
    ProbeWindow p({"--fault", "no-end"});
    std::vector<bool> during;
    bool channelUsable = false;
    QTimer::singleShot(50, p.w.get(), [&] {
        during = probeButtonStates(*p.w);
        auto& active = child<QPushButton>(*p.w, "activeButton1");
        channelUsable = active.isEnabled();
        active.click(); // the channel controls stay usable
    });
    p.click("connectButton");
    EXPECT_EQ(during, (std::vector<bool>{false, false, false, false, false}));
    EXPECT_TRUE(channelUsable);
    EXPECT_TRUE(p.w->document().channels()[0].active);
    EXPECT_EQ(probeButtonStates(*p.w), (std::vector<bool>{true, false, false, false, false}));
}

TEST(ProbeWindow, ClosingDuringAWaitEndsTheWaitAtOnce) {
    ProbeWindow p({"--fault", "silent"});
    probeController(*p.w).setReplyTimeoutMs(probe::ProbeLink::kDefaultTimeoutMs);
    QSignalSpy closed(p.w.get(), &app::MainWindow::closed);
    QTimer::singleShot(50, p.w.get(), [&] { p.w->close(); });
    p.click("connectButton");
    // Had the wait ended by time-out the silent probe would have been reported.
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(p.fx.dialogs().messages.isEmpty());
    EXPECT_FALSE(probeController(*p.w).link().isOpen());
    EXPECT_EQ(p.fx.store().readInteger("Common Settings", "Scale", -5), 9);
    EXPECT_TRUE(QFile::exists(QStringLiteral("Quonstrel.trc")));
}

const std::vector<bool> kBeforeConectar{true, false, false, false, false};

bool lostLine(const QString& line) {
    return line.startsWith(QStringLiteral("ERROR : Se perdió la conexión con la sonda")) &&
           line.endsWith(QStringLiteral("pulse \"Conectar\" para volver a conectar"));
}

// The window as it is once the probe has gone: the state before "Conectar", and the log and
// the message line saying what happened and what to do, with no box about a silent probe.
void expectLost(ProbeWindow& p) {
    EXPECT_EQ(probeButtonStates(*p.w), kBeforeConectar);
    EXPECT_EQ(p.statusText(1), QStringLiteral("Firmware"));
    EXPECT_FALSE(connectedLight(*p.w));
    EXPECT_FALSE(probeController(*p.w).link().isOpen());
    ASSERT_FALSE(p.log().isEmpty());
    EXPECT_TRUE(lostLine(p.log().last())) << p.log().join('\n').toStdString();
    EXPECT_EQ(child<QLabel>(*p.w, "messageLine").text(), QStringLiteral(" > ") + p.log().last());
    EXPECT_FALSE(p.log().contains(kNoHardware));
    EXPECT_TRUE(p.fx.dialogs().messages.isEmpty());
    EXPECT_TRUE(p.fx.dialogs().errors.isEmpty()) << p.fx.dialogs().errors.join('\n').toStdString();
}

TEST(ProbeWindow, AProbeLostInAReplyLeavesTheWindowAsBeforeConectarWhichReconnects) {
    TempDir dir;
    const std::string link = dir.file("probe");
    ProbeWindow p({"--fault", "hangup", "--link", link});
    p.fx.store().writeString("Probe", "Device", QString::fromStdString(link));
    p.click("connectButton"); // half the reply, then the probe is gone
    expectLost(p);

    VirtualProbeProcess again({"--link", link});
    ASSERT_FALSE(again.device().empty());
    p.click("connectButton");
    EXPECT_EQ(probeButtonStates(*p.w), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_EQ(p.statusText(1), QStringLiteral("Firmware : QSIM-1.0"));
    EXPECT_TRUE(p.log().last().startsWith("Conectado con Hardware"));
    EXPECT_TRUE(p.fx.dialogs().errors.isEmpty()) << p.fx.dialogs().errors.join('\n').toStdString();
}

TEST(ProbeWindow, AProbeLostBetweenCommandsDisablesItsButtons) {
    ProbeWindow p;
    p.click("connectButton");
    ASSERT_EQ(probeButtonStates(*p.w), (std::vector<bool>{true, true, true, true, true}));
    p.sim.kill();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p.enabled("downloadButton"); }, 5000));
    expectLost(p);
}

// A full table at the line rate, and something that ends the download once its count shows.
TEST(ProbeWindow, EveryWayADownloadEndsClearsTheCountOfLinesReceived) {
    TempDir dir;
    const std::string bad = dir.file("bad.cap");
    {
        std::ofstream out(bad);
        for (int i = 1; i <= 40; ++i) {
            out << "{0001 1 00000 " << 10000 + i * 100 << " 1 00000 " << 10050 + i * 100 << "}\n";
        }
        out << "{0041 1 000A0 01234 1 00000 05678}\n";
    }
    struct Case {
        const char* name;
        std::string capture;
        std::function<void(ProbeWindow&)> interrupt; // run once the count shows
        std::function<void(ProbeWindow&)> expectEnd;
    };
    const Case cases[] = {
        {"a reply that falls silent", "full", [](ProbeWindow& p) { p.sim.signal(SIGSTOP); },
         [](ProbeWindow& p) {
             EXPECT_EQ(p.fx.dialogs().messages, QStringList{kNoHardware});
             p.sim.signal(SIGCONT);
         }},
        {"a malformed line", bad, nullptr,
         [](ProbeWindow& p) { EXPECT_EQ(p.fx.dialogs().errors.size(), 1); }},
        {"a probe that goes away", "full", [](ProbeWindow& p) { p.sim.kill(); },
         [](ProbeWindow& p) { expectLost(p); }},
        {"the window closing", "full", [](ProbeWindow& p) { p.w->close(); },
         [](ProbeWindow& p) { EXPECT_FALSE(p.w->isVisible()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeWindow p({"--capture", c.capture, "--pace"});
        p.click("connectButton");
        ASSERT_TRUE(p.enabled("downloadButton"));
        QString seen;
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout, [&] {
            if (seen.isEmpty() && !p.statusText(6).isEmpty()) {
                seen = p.statusText(6);
                if (c.interrupt) {
                    c.interrupt(p);
                }
            }
        });
        sampler.start(10);
        p.click("downloadButton");
        sampler.stop();
        EXPECT_TRUE(seen.startsWith("Recibidas ")) << seen.toStdString();
        EXPECT_EQ(p.statusText(6), QString());
        EXPECT_FALSE(p.log().last().endsWith(" > Descargada tabla de valores"));
        c.expectEnd(p);
    }
}

// The edge tables as the window holds them after a download of frames.
std::array<capture::EdgeTable, capture::kChannelCount>
tablesOf(const std::vector<std::string>& frames) {
    const probe::ValueTable table = probe::parseValueTable(frames);
    return table.edges;
}

std::array<capture::EdgeTable, capture::kChannelCount> tablesIn(const app::MainWindow& w) {
    std::array<capture::EdgeTable, capture::kChannelCount> tables{};
    for (std::size_t n = 0; n < tables.size(); ++n) {
        tables[n] = w.document().channels()[n].edges;
    }
    return tables;
}

TEST(ProbeWindow, AFullTableAtTheLineRateArrivesWhole) {
    // About 11 s on the wire, far longer than the 300 ms time-out, but never that silent.
    ProbeWindow p({"--capture", "full", "--pace"});
    p.click("connectButton");
    ASSERT_TRUE(p.enabled("downloadButton"));
    QSignalSpy progress(&probeController(*p.w).monitor(), &probe::LinkMonitor::framesReceived);
    QStringList seen;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] { seen << p.statusText(6); });
    sampler.start(50);
    QElapsedTimer clock;
    clock.start();
    p.click("downloadButton");
    const qint64 elapsed = clock.elapsed();
    sampler.stop();

    EXPECT_TRUE(p.fx.dialogs().messages.isEmpty())
        << p.fx.dialogs().messages.join('\n').toStdString();
    EXPECT_TRUE(p.fx.dialogs().errors.isEmpty()) << p.fx.dialogs().errors.join('\n').toStdString();
    EXPECT_TRUE(p.log().last().endsWith(" > Descargada tabla de valores"));
    EXPECT_EQ(tablesIn(*p.w), tablesOf(probesim::fullEdgeFrames()));
    for (const capture::ChannelRecord& channel : p.w->document().channels()) {
        EXPECT_TRUE(capture::rowPresent(channel.edges[capture::kEdgeCapacity - 1]));
    }

    // The count moved on screen as the table arrived, at a human rate.
    seen.removeDuplicates();
    seen.removeAll(QString());
    EXPECT_GT(seen.size(), 10) << seen.join(", ").toStdString();
    EXPECT_EQ(progress.last().at(0).toInt(), 3 * capture::kEdgeCapacity);
    EXPECT_LE(progress.count(), 2 + elapsed / probe::LinkMonitor::kProgressIntervalMs);
    EXPECT_EQ(p.statusText(6), QString());
}

TEST(ProbeWindow, AProbeThatStopsInTheMiddleOfAReplyIsReported) {
    ProbeWindow p({"--fault", "stall"}); // half the reply, then 6 s of silence
    p.click("connectButton");
    EXPECT_EQ(p.fx.dialogs().messages, QStringList{kNoHardware});
    EXPECT_EQ(p.log(), QStringList{kNoHardware});
    EXPECT_EQ(probeButtonStates(*p.w), (std::vector<bool>{true, false, false, false, false}));
}

TEST(ProbeWindow, AReplyThatNeverEndsIsCutOffWithALineOfItsOwn) {
    ProbeWindow p({"--fault", "endless"});
    probeController(*p.w).link().setReplyLimitMs(1000);
    p.click("connectButton");
    EXPECT_EQ(p.log(), (QStringList{"la respuesta no terminó en 1 s", kNoHardware}));
    EXPECT_EQ(p.fx.dialogs().messages, QStringList{kNoHardware});
    EXPECT_EQ(p.messageColour(), QColor(Qt::red));
    EXPECT_EQ(probeButtonStates(*p.w), (std::vector<bool>{true, false, false, false, false}));
}

// A probe that floods its table reply: the download ends at the reply's bound with a box and a
// red line naming the reply; while the flood goes on the window reads it (traced, counted,
// dropped) with flat memory, and its buttons work.
TEST(ProbeWindow, AFloodingTableEndsAtTheReplysBoundWithFlatMemory) {
    ProbeWindow p({"--fault", "flood"});
    p.click("connectButton");
    ASSERT_TRUE(p.enabled("downloadButton"));
    resetPeakMemory();
    const long before = peakMemoryKb();
    p.click("downloadButton");
    const QString text = QStringLiteral("Respuesta a \"X\" no válida: pasa de 65536 caracteres sin "
                                        "la marca de fin \"^\"; se dejó de leer");
    EXPECT_EQ(p.fx.dialogs().errors, QStringList{text});
    EXPECT_EQ(p.log().last(), QStringLiteral("ERROR : ") + text);
    EXPECT_EQ(p.messageColour(), QColor(Qt::red));
    EXPECT_FALSE(p.enabled("redrawButton"));
    EXPECT_EQ(probeButtonStates(*p.w), (std::vector<bool>{true, true, true, true, true}));

    // Four times the bound more of the flood, read while the window's events are handled.
    const probe::ProbeLink& link = probeController(*p.w).link();
    const auto leftOut = [&link] { return link.trace().leftOut(); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return leftOut() > 4 * probe::ReplyFramer::kMaxReplyLength; },
                                20000));
    EXPECT_LT(peakMemoryKb() - before, 64 * 1024) << "before the download: " << before << " kB";
}

// The device held by another program (here a lock of the test's own, which counts as one):
// "Conectar" says so in its box, naming the holder, and changes nothing.
TEST(ProbeWindow, ADeviceInUseByAnotherProgramIsRefusedNamingIt) {
    ProbeWindow p;
    probe::DeviceLock other;
    other.acquire(p.sim.device());
    ASSERT_TRUE(other.held());
    p.click("connectButton");
    const std::string holder = probe::deviceHolder(p.sim.device())->program;
    EXPECT_EQ(
        p.fx.dialogs().errors,
        QStringList{QString::fromStdString(
            "No se puede abrir el puerto " + p.sim.device() + ": está en uso por otro programa (" +
            holder + ", proceso " + std::to_string(::getpid()) +
            "). Ciérrelo, o espere a que termine, y vuelva a intentarlo.")});
    EXPECT_FALSE(probeController(*p.w).link().isOpen());
    EXPECT_EQ(probeButtonStates(*p.w), (std::vector<bool>{true, false, false, false, false}));

    // Once the other lets it go, "Conectar" works.
    other.release();
    p.click("connectButton");
    EXPECT_TRUE(probeController(*p.w).link().isOpen());
    EXPECT_TRUE(p.enabled("downloadButton"));
}

TEST(ProbeWindow, BytesAfterEachReplyDoNotReachTheNextOne) {
    // A second end mark after the "C" reply would end the "X" wait at once with empty tables;
    // a stray table line would become row 0 of channel 1.
    struct Case {
        const char* fault;
        std::string extra;
    };
    const Case cases[] = {{"double-end", "^"},
                          {"stray", std::string(probesim::kStrayFrame) + "\r\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        ProbeWindow p({"--fault", c.fault});
        p.click("connectButton");
        ASSERT_TRUE(p.enabled("downloadButton"));
        // "Descargar" is pressed once the bytes after the "W" reply are in, as a hand would;
        // those within the download's own 50 ms pause are the ones under test.
        const std::size_t connectBytes =
            1 + probesim::versionFrame(probesim::kDefaultVersion).size() + 1 + c.extra.size();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return probeController(*p.w).link().trace().size() >= connectBytes; }, 5000));
        p.click("downloadButton");
        EXPECT_TRUE(p.fx.dialogs().messages.isEmpty())
            << p.fx.dialogs().messages.join('\n').toStdString();
        EXPECT_TRUE(p.fx.dialogs().errors.isEmpty())
            << p.fx.dialogs().errors.join('\n').toStdString();
        EXPECT_TRUE(p.log().last().endsWith(" > Descargada tabla de valores"));
        EXPECT_EQ(tablesIn(*p.w), tablesOf(probesim::demoEdgeFrames()));
        EXPECT_EQ(p.w->document().channels()[0].optionsByte, 208); // the demo's options, applied
    }
}

// The start option --download presses "Conectar", then "Descargar" once the probe has answered,
// and says when it is over; a probe that does not answer ends it after "Conectar".
TEST(ProbeWindow, StartDownloadConnectsThenDownloadsAndSaysWhenItIsOver) {
    struct Case {
        const char* what;
        std::vector<std::string> sim;
        bool downloaded;
    };
    const Case cases[] = {
        {"a probe that answers", {}, true},
        {"a silent probe", {"--fault", "silent"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProbeWindow p(c.sim);
        app::StartDownload start(child<QPushButton>(*p.w, "connectButton"),
                                 child<QPushButton>(*p.w, "downloadButton"));
        QSignalSpy finished(&start, &app::StartDownload::finished);
        start.start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return finished.count() > 0; }, 30000));
        QTest::qWait(50);
        EXPECT_EQ(finished.count(), 1);
        const QStringList log = p.log();
        ASSERT_FALSE(log.isEmpty());
        if (c.downloaded) {
            EXPECT_TRUE(log.front().startsWith("Conectado con Hardware"))
                << log.front().toStdString();
            EXPECT_TRUE(log.back().endsWith(" > Descargada tabla de valores"))
                << log.back().toStdString();
            EXPECT_TRUE(p.w->valuesWindow()->isVisible());
        } else {
            EXPECT_EQ(log, QStringList{"ERROR : No puedo conectar con Hardware : PIC 18F4550"});
        }
    }
}

} // namespace
