// The main window while a probe command is under way: it paints and answers the whole time,
// the pauses between commands included, one command at a time, and a window closed or
// destroyed in the middle leaves nothing behind to call.
#include "app/main_window.h"
#include "app/probe_controller.h"
#include "app/status_panels.h"
#include "probe/port_error.h"
#include "probe/probe_link.h"
#include "tests/app/probe_window.h"
#include "tests/app/window_controls.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Runs a hook on every paint event a widget gets.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget& widget, std::function<void()> painted) : m_painted(std::move(painted)) {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            m_painted();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_painted;
};

// Each handler that would start a second command, run from code: the reason it was refused.
std::vector<std::string> secondCommands(app::ProbeController& controller) {
    std::vector<std::string> refusals;
    for (void (app::ProbeController::*start)() :
         {&app::ProbeController::connectProbe, &app::ProbeController::resetProbe,
          &app::ProbeController::uploadOptions, &app::ProbeController::downloadOptions,
          &app::ProbeController::download}) {
        try {
            (controller.*start)();
            refusals.emplace_back("started");
        } catch (const probe::PortError& e) {
            refusals.emplace_back(e.what());
        }
    }
    return refusals;
}

QByteArray traceText() {
    QFile trace(QStringLiteral("Quonstrel.trc"));
    return trace.open(QIODevice::ReadOnly) ? trace.readAll() : QByteArray();
}

// In the 50 ms pause between the answer to "C" and the send of "X" the window repaints what
// changed, its probe buttons stay off, and every other command started from code is refused
// with its reason; the download then ends as it always does.
TEST(CommandFlow, TheWindowPaintsAndRefusesASecondCommandInThePauseBeforeX) {
    ProbeWindow p;
    p.click("connectButton");
    ASSERT_TRUE(p.enabled("downloadButton"));
    app::ProbeController& controller = probeController(*p.w);
    auto& statusBar = child<app::StatusPanels>(*p.w, "statusBar");
    bool inPause = false;
    int paintsInPause = 0;
    std::vector<bool> buttonsInPause;
    std::vector<std::string> refusals;
    const PaintWatch watch(statusBar, [&] {
        if (!inPause || paintsInPause++ > 0) {
            return;
        }
        buttonsInPause = probeButtonStates(*p.w);
        refusals = secondCommands(controller);
    });
    int waits = 0;
    QObject::connect(&controller.link(), &probe::ProbeLink::waitFinished, p.w.get(), [&] {
        if (++waits == 1) { // "C" answered
            inPause = true;
            statusBar.update();
        }
    });
    QObject::connect(&controller.link(), &probe::ProbeLink::waitStarted, p.w.get(),
                     [&] { inPause = false; });

    p.click("downloadButton");
    EXPECT_GT(paintsInPause, 0);
    EXPECT_EQ(buttonsInPause, std::vector<bool>(5, false));
    EXPECT_EQ(refusals, std::vector<std::string>(5, probe::kCommandWaitingText));
    EXPECT_TRUE(controller.link().isOpen());
    EXPECT_TRUE(p.fx.dialogs().errors.isEmpty()) << p.fx.dialogs().errors.join('\n').toStdString();
    EXPECT_TRUE(p.fx.dialogs().confirmations.isEmpty());
    EXPECT_TRUE(p.log().last().endsWith(" > Descargada tabla de valores"));
    EXPECT_EQ(probeButtonStates(*p.w), std::vector<bool>(5, true));
}

// Closed in the wait for "C", as it ends, or in the pause after it: the download ends
// silently, "X" is never sent, the port is closed and its trace written.
TEST(CommandFlow, ClosingTheWindowAroundThePauseEndsTheDownloadWithNothingMoreSent) {
    enum class When { InTheWait, AsTheWaitEnds, InThePause };
    for (const When when : {When::InTheWait, When::AsTheWaitEnds, When::InThePause}) {
        SCOPED_TRACE(static_cast<int>(when));
        ProbeWindow p;
        p.click("connectButton");
        ASSERT_TRUE(p.enabled("downloadButton"));
        probe::ProbeLink& link = probeController(*p.w).link();
        const auto close = [&p] { p.w->close(); };
        QObject::connect(&link, &probe::ProbeLink::waitStarted, p.w.get(), [&] {
            if (when == When::InTheWait) {
                QTimer::singleShot(0, p.w.get(), close);
            }
        });
        QObject::connect(&link, &probe::ProbeLink::waitFinished, p.w.get(), [&] {
            if (when == When::AsTheWaitEnds) {
                close();
            } else if (when == When::InThePause) {
                QTimer::singleShot(10, p.w.get(), close);
            }
        });
        p.click("downloadButton");
        EXPECT_FALSE(p.w->isVisible());
        EXPECT_FALSE(link.isOpen());
        EXPECT_FALSE(probeController(*p.w).commandRunning());
        EXPECT_TRUE(p.fx.dialogs().messages.isEmpty());
        EXPECT_TRUE(p.fx.dialogs().errors.isEmpty());
        const QByteArray trace = traceText();
        EXPECT_TRUE(trace.contains("Transmit: C")) << trace.constData();
        EXPECT_FALSE(trace.contains("Transmit: X")) << trace.constData();
    }
}

// The window destroyed while a command is under way, in a wait or in a pause: the port closes
// with its trace, and nothing is called on what is gone (the sanitizer build checks the
// memory; a call on a destroyed object would crash here anyway).
TEST(CommandFlow, AWindowDestroyedDuringACommandLeavesNothingToCall) {
    TempDir dir;
    const std::string table = slowTableFile(dir);
    for (const bool inPause : {false, true}) {
        SCOPED_TRACE(inPause ? "in the pause" : "in the wait for X");
        ProbeWindow p({"--capture", table, "--pace"});
        p.click("connectButton");
        ASSERT_TRUE(p.enabled("downloadButton"));
        probe::ProbeLink& link = probeController(*p.w).link();
        // From timers of the test's own, not from a signal of what is destroyed.
        const auto destroy = [&p] { p.w.reset(); };
        int waits = 0;
        bool destroying = false;
        QObject::connect(&link, &probe::ProbeLink::waitStarted, p.w.get(), [&] { ++waits; });
        QObject::connect(&link, &probe::ProbeLink::waitFinished, p.w.get(), [&] {
            if (inPause && waits == 1) {
                QTimer::singleShot(10, destroy);
            }
        });
        QObject::connect(&probeController(*p.w).monitor(), &probe::LinkMonitor::framesReceived,
                         p.w.get(), [&](int) {
                             if (!inPause && waits == 2 && !destroying) {
                                 destroying = true;
                                 QTimer::singleShot(0, destroy);
                             }
                         });
        child<QPushButton>(*p.w, "downloadButton").click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !p.w; }, 10000));
        // Anything left to call on the window would be called now.
        QTest::qWait(2 * probe::ProbeLink::kQuietMs);
        const QByteArray trace = traceText();
        EXPECT_TRUE(trace.contains("Transmit: C")) << trace.constData();
        EXPECT_EQ(trace.contains("Transmit: X"), !inPause) << trace.constData();
        EXPECT_TRUE(p.fx.dialogs().messages.isEmpty());
        EXPECT_TRUE(p.fx.dialogs().errors.isEmpty());
    }
}

} // namespace
