// Channel options, their exchange with the probe, the download and the diagram, in the window.
#include "app/diagram_panel.h"
#include "app/main_window.h"
#include "app/probe_controller.h"
#include "app/status_panels.h"
#include "app/strip_view.h"
#include "display/diagram_renderer.h"
#include "display/ui/diagram_view.h"
#include "probe/probe_link.h"
#include "reports/ui/values_window.h"
#include "tests/app/probe_window.h"
#include "tests/app/window_controls.h"
#include "tests/support/temp_dir.h"
#include "ui/bitmap_files.h"
#include "ui/status_light.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <fstream>
#include <gtest/gtest.h>

namespace {

// A window already connected to its virtual probe.
struct ConnectedWindow : ProbeWindow {
    // The arguments go to the virtual probe, as in {"--capture", table}; with none given the probe
    // runs its built-in demo.
    explicit ConnectedWindow(const std::vector<std::string>& simArguments = {})
        : ProbeWindow(simArguments) {
        // The base class has built the window by the time this body runs, so the click finds its
        // button. It goes through the button rather than the controller, and a test's first own
        // step comes after it.
        click("connectButton");
    }
};

// The 13 x 13 square of the scale strip whose top is y.
QImage iconSquare(const app::MainWindow& w, int y) {
    return child<app::StripView>(w, "scaleStrip")
        .picture()
        .copy(9, y, 13, 13)
        .convertToFormat(QImage::Format_RGB32);
}
QImage iconFile(const char* name) {
    return ui::loadBitmap(QString::fromLatin1(name))
        .copy(0, 0, 13, 13)
        .convertToFormat(QImage::Format_RGB32);
}

// What one channel is expected to show. The captions are those of the buttons, which name what a
// click would do next: an active channel shows "Desactivar Canal", and one that uses the trigger
// shows "No usar disparo".
struct ChannelShown {
    bool lit;
    const char* activeCaption;
    const char* triggerCaption;
    const char* icons[4]; // state, trigger, edge, invert
};

// A control of channel n (0..2): its name before the channel number "1".."3" that ends it.
template <typename T> T& channelControl(const app::MainWindow& w, int n, const char* name) {
    return child<T>(w, (name + std::to_string(n + 1)).c_str());
}

void clickChannel(const app::MainWindow& w, int n, const char* name) {
    channelControl<QAbstractButton>(w, n, name).click();
}

const ui::StatusLight& channelLight(const app::MainWindow& w, int n) {
    return child<ui::StatusLight>(w, ("channelLight" + std::to_string(n + 1)).c_str());
}

void expectChannel(const app::MainWindow& w, int n, const ChannelShown& shown) {
    const auto& trigger = channelControl<QPushButton>(w, n, "triggerButton");
    EXPECT_EQ(channelLight(w, n).lit(), shown.lit) << n;
    EXPECT_EQ(trigger.isEnabled(), shown.lit) << n;
    EXPECT_EQ(channelControl<QCheckBox>(w, n, "invertBox").isEnabled(), shown.lit) << n;
    EXPECT_EQ(channelControl<QPushButton>(w, n, "activeButton").text(),
              QString::fromUtf8(shown.activeCaption))
        << n;
    EXPECT_EQ(trigger.text(), QString::fromUtf8(shown.triggerCaption)) << n;
    const int tops[3][4] = {{35, 53, 71, 89}, {160, 178, 196, 214}, {286, 304, 322, 340}};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(iconSquare(w, tops[n][row]), iconFile(shown.icons[row]))
            << "channel " << n << " row " << row;
    }
}

// A channel with no option set at all. A channel that was switched off but kept its trigger or
// edge does not match this; it needs its own expectation, as at the end of the first test.
const ChannelShown kInactive{false,
                             "Activar Canal",
                             "Usar disparo",
                             {"IMG_OFF.bmp", "IMG_NULL.bmp", "IMG_NULL.bmp", "IMG_NULL.bmp"}};

TEST(ChannelWindow, ActivatingOneChannelLeavesTheOthersAsTheyWere) {
    AppFixture fx;
    app::MainWindow w(fx.store());
    clickChannel(w, 1, "activeButton");
    expectChannel(w, 0, kInactive);
    expectChannel(w, 1,
                  {true,
                   "Desactivar Canal",
                   "Usar disparo",
                   {"IMG_ON.bmp", "IMG_NULL.bmp", "IMG_NULL.bmp", "IMG_NULL.bmp"}});
    expectChannel(w, 2, kInactive);
    EXPECT_EQ(channelLight(w, 1).currentColor(), QColor(0, 255, 0));
    EXPECT_EQ(w.document().channels()[1].optionsByte, 128);

    // "Subida" then "Bajada": falling mode; "Ops especiales" changes nothing.
    for (const char* control :
         {"risingButton", "fallingButton", "specialOptionsButton", "invertBox"}) {
        clickChannel(w, 1, control);
    }
    EXPECT_TRUE(w.document().channels()[1].falling);
    EXPECT_FALSE(w.document().channels()[1].rising);
    EXPECT_TRUE(w.document().channels()[1].inverted);
    expectChannel(w, 1,
                  {true,
                   "Desactivar Canal",
                   "Usar disparo",
                   {"IMG_ON.bmp", "IMG_NULL.bmp", "IMG_FALLING.bmp", "IMG_INVERT.bmp"}});

    // Deactivating keeps the other options in the byte and the icons.
    clickChannel(w, 1, "triggerButton");
    clickChannel(w, 1, "activeButton");
    EXPECT_EQ(w.document().channels()[1].optionsByte, 32 + 16 + 8);
    expectChannel(w, 1,
                  {false,
                   "Activar Canal",
                   "No usar disparo",
                   {"IMG_OFF.bmp", "IMG_TRIGGER.bmp", "IMG_FALLING.bmp", "IMG_INVERT.bmp"}});
}

TEST(ChannelWindow, AMissingIconStopsThePassButTheRefreshStands) {
    AppFixture fx;
    app::MainWindow w(fx.store());
    fx.removeImage("IMG_ON.bmp");
    clickChannel(w, 0, "activeButton");
    EXPECT_EQ(fx.dialogs().errors, QStringList{"Cannot open file ./images/IMG_ON.bmp"});
    EXPECT_TRUE(channelLight(w, 0).lit());
    EXPECT_EQ(channelControl<QPushButton>(w, 0, "activeButton").text(),
              QStringLiteral("Desactivar Canal"));
    EXPECT_EQ(w.document().channels()[0].optionsByte, 128);
    EXPECT_EQ(iconSquare(w, 35), iconFile("IMG_OFF.bmp")); // the stamp before it stands
}

// No relay between the pieces: a change made through the document alone reaches the channel
// controls, the icons, the capture buttons and the values report.
TEST(ChannelWindow, TheWindowFollowsChangesMadeThroughTheDocument) {
    AppFixture fx;
    app::MainWindow w(fx.store());
    w.show();
    capture::CaptureDocument& document = w.document();
    document.setOptionsByte(1, capture::kActiveBit | capture::kFallingBit | capture::kInvertedBit);
    expectChannel(w, 0, kInactive);
    expectChannel(w, 1,
                  {true,
                   "Desactivar Canal",
                   "Usar disparo",
                   {"IMG_ON.bmp", "IMG_NULL.bmp", "IMG_FALLING.bmp", "IMG_INVERT.bmp"}});
    expectChannel(w, 2, kInactive);
    for (const char* button : {"redrawButton", "valuesButton", "trimButton", "saveButton"}) {
        EXPECT_FALSE(enabled(w, button)) << button; // options alone are no capture
    }
    EXPECT_FALSE(w.valuesWindow()->isVisible());

    capture::Channels loaded{};
    loaded[2].active = loaded[2].trigger = loaded[2].rising = true;
    loaded[2].edges[0] = {0, 1234, 0, 5678};
    document.replaceCapture(loaded, {capture::CaptureSource::Kind::File, QStringLiteral("x")});
    expectChannel(w, 1, kInactive);
    expectChannel(w, 2,
                  {true,
                   "Desactivar Canal",
                   "No usar disparo",
                   {"IMG_ON.bmp", "IMG_TRIGGER.bmp", "IMG_RAISING.bmp", "IMG_NULL.bmp"}});
    for (const char* button : {"redrawButton", "valuesButton", "trimButton", "saveButton"}) {
        EXPECT_TRUE(enabled(w, button)) << button;
    }
    EXPECT_TRUE(w.valuesWindow()->isVisible());
    const QStringList report = listedLines(*w.valuesWindow());
    EXPECT_TRUE(report.contains(QStringLiteral("[ Channel 3 ]")));
    EXPECT_TRUE(
        report.contains(QStringLiteral("Active=On Raise=On Fall=Off Trigger=On Invert=Off")));

    // A reference is no new capture: the report stays where it was.
    w.valuesWindow()->hide();
    document.setReference(loaded, QStringLiteral("golden.qcap"));
    EXPECT_FALSE(w.valuesWindow()->isVisible());
    EXPECT_TRUE(fx.dialogs().errors.isEmpty()) << fx.dialogs().errors.join('\n').toStdString();
}

TEST(ConfigExchange, DownloadedOptionsReachFlagsCaptionsLightsAndIcons) {
    ConnectedWindow p; // the demo answers 209, 193, 161
    p.click("downloadOptionsButton");
    EXPECT_TRUE(p.fx.dialogs().errors.isEmpty());
    // The probe sends each options byte plus one: 209 stands for 208 = 128 + 64 + 16, which is
    // active, rising and trigger.
    expectChannel(*p.w, 0,
                  {true,
                   "Desactivar Canal",
                   "No usar disparo",
                   {"IMG_ON.bmp", "IMG_TRIGGER.bmp", "IMG_RAISING.bmp", "IMG_NULL.bmp"}});
    // 193 stands for 192 = 128 + 64: active and rising, without the trigger.
    expectChannel(*p.w, 1,
                  {true,
                   "Desactivar Canal",
                   "Usar disparo",
                   {"IMG_ON.bmp", "IMG_NULL.bmp", "IMG_RAISING.bmp", "IMG_NULL.bmp"}});
    // 161 stands for 160 = 128 + 32: active and falling.
    expectChannel(*p.w, 2,
                  {true,
                   "Desactivar Canal",
                   "Usar disparo",
                   {"IMG_ON.bmp", "IMG_NULL.bmp", "IMG_FALLING.bmp", "IMG_NULL.bmp"}});
    // The document holds the byte with the added one already taken off.
    EXPECT_EQ(p.w->document().channels()[0].optionsByte, 208);
    EXPECT_FALSE(channelControl<QCheckBox>(*p.w, 0, "invertBox").isChecked());
}

TEST(ConfigExchange, UploadSendsTheOptionsAfterConfirmation) {
    ConnectedWindow p;
    // Plays the user answering "Cancel". The recorder answers on the spot, so the click below
    // returns without a real box.
    p.fx.dialogs().confirmAnswer = false;
    clickChannel(*p.w, 0, "activeButton");
    clickChannel(*p.w, 0, "risingButton");
    // Counted after connecting and after the option clicks, so a difference later can come only
    // from the upload.
    const std::size_t traced = probeController(*p.w).link().trace().entries().size();
    p.click("uploadOptionsButton");
    // The question has been asked once so far; the list is compared before the second upload adds
    // to it.
    EXPECT_EQ(p.fx.dialogs().confirmations, QStringList{"¿Enviar configuracion a la sonda??"});
    EXPECT_TRUE(p.fx.dialogs().messages.isEmpty());
    EXPECT_EQ(probeController(*p.w).link().trace().entries().size(), traced); // Cancel sent nothing

    p.fx.dialogs().confirmAnswer = true;
    p.click("uploadOptionsButton");
    // The message gives the options bytes as the document holds them: 192 = 128 active + 64
    // rising, and 0 for the untouched channels.
    EXPECT_EQ(p.fx.dialogs().messages, QStringList{"¡Enviado! Channel1=192 Channel2=0 Channel3=0"});

    // Read back: the probe now holds what was sent.
    clickChannel(*p.w, 0, "activeButton");
    // The click above switched channel 1 off in the window, so finding it active after this
    // download proves that the value came from the probe.
    p.click("downloadOptionsButton");
    EXPECT_TRUE(p.w->document().channels()[0].active);
    EXPECT_TRUE(p.w->document().channels()[0].rising);
    EXPECT_FALSE(p.w->document().channels()[1].active);
    EXPECT_EQ(p.w->document().channels()[2].optionsByte, 0);
}

// The channel controls stay usable while a reply is awaited: a change made then travels with
// the rest of the upload.
TEST(ConfigExchange, AnOptionChangedDuringTheUploadIsSent) {
    ConnectedWindow p;
    // Runs at the first turn of the event loop, while the reply to channel 1's digit is awaited.
    QTimer::singleShot(0, p.w.get(), [&p] { clickChannel(*p.w, 0, "activeButton"); });
    // The click returns when the upload has ended. Its wait for a reply turns the event loop, and
    // that is where the queued timer fires; a timer set after this line would come too late.
    p.click("uploadOptionsButton");
    EXPECT_EQ(p.fx.dialogs().messages, QStringList{"¡Enviado! Channel1=128 Channel2=0 Channel3=0"});

    // Read back: the probe holds what was sent.
    clickChannel(*p.w, 0, "activeButton");
    // Channel 1 has just been switched off locally, so the 128 checked below can come only from
    // the probe.
    p.click("downloadOptionsButton");
    EXPECT_EQ(p.w->document().channels()[0].optionsByte, 128);
}

TEST(ConfigExchange, AMalformedReplyChangesNothing) {
    ConnectedWindow p({"--fault", "malformed"});
    // Gives the document something to lose: a reply applied in part, or options cleared before
    // parsing, would change channel 3.
    clickChannel(*p.w, 2, "activeButton");
    p.click("downloadOptionsButton");
    // Which reply, which line and why, in the box and in the log.
    const QString text = QStringLiteral(
        "Respuesta a \"C\" no válida (primera línea): '1A' is not a valid integer value");
    // One error in the whole list, so connecting to a probe with this fault raised none; the fault
    // shows first in the reply to "C".
    EXPECT_EQ(p.fx.dialogs().errors, QStringList{text});
    // The log carries the same text as the box, behind a fixed prefix.
    EXPECT_EQ(p.log().last(), QStringLiteral("ERROR : ") + text);
    expectChannel(*p.w, 0, kInactive);
    expectChannel(*p.w, 1, kInactive);
    EXPECT_TRUE(p.w->document().channels()[2].active);
    EXPECT_EQ(p.w->document().channels()[0].optionsByte, 0);
}

TEST(Download, FillsTheTablesLogsAndOpensTheReport) {
    ConnectedWindow p;
    p.click("downloadButton");
    // Stops here on an error, with its text, because the checks below would all fail for the same
    // reason.
    ASSERT_TRUE(p.fx.dialogs().errors.isEmpty()) << p.fx.dialogs().errors.join("\n").toStdString();
    for (const char* button : {"redrawButton", "copyButton", "valuesButton", "trimButton"}) {
        EXPECT_TRUE(p.enabled(button)) << button;
    }
    EXPECT_TRUE(p.log().last().endsWith(" > Descargada tabla de valores"));
    EXPECT_TRUE(p.w->valuesWindow()->isVisible());
    const QStringList report = p.report();
    // Guards the indexing below; a short report would otherwise be read past its end.
    ASSERT_GT(report.size(), 30);
    EXPECT_EQ(report[1], QStringLiteral("[ Channel 1 ]"));
    // The same options that "C" brings for channel 1, 208, so the download reads the options as
    // well as the table.
    EXPECT_EQ(report[3], QStringLiteral("Active=On Raise=On Fall=Off Trigger=On Invert=Off"));
    // Rows in both the first and the third channel show that the edges were dealt out to their
    // channels.
    EXPECT_TRUE(capture::rowPresent(p.w->document().channels()[0].edges[0]));
    EXPECT_TRUE(capture::rowPresent(p.w->document().channels()[2].edges[0]));
}

TEST(Download, AMalformedTableKeepsThePreviousCapture) {
    TempDir dir;
    const std::string table = dir.file("bad.cap");
    // The first line is well formed and the second is not, so a reader that stored rows as it went
    // would leave a trace. The stream is a temporary and closes at the end of the statement,
    // before the probe below opens the file.
    std::ofstream(table) << "{0001 1 00000 01234 1 00000 05678}\n"
                            "{0002 2 000A0 01234 2 00000 05678}\n";
    ConnectedWindow p({"--capture", table});
    // A capture already there, its report closed.
    const capture::EdgePair previous{0, 10, 0, 20};
    capture::EdgeTables tables{};
    // Row 7, not row 0: the bad reply's good line belongs at the start of the table. A lost old
    // row and a kept new row can then be told apart.
    tables[0][7] = previous;
    p.w->document().replaceEdgeTables(tables, {capture::CaptureSource::Kind::Probe, {}});
    // The replacement above opened the report, so it is closed to make a reopening visible.
    p.w->valuesWindow()->hide();
    // Created after the setup has replaced the tables, so it counts just what the download does.
    QSignalSpy replaced(&p.w->document(), &capture::CaptureDocument::edgeTablesReplaced);
    p.click("downloadButton");
    // ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(p.fx.dialogs().errors.size(), 1);
    const QString error = p.fx.dialogs().errors.front();
    // Columns count from 1 with the brace included: in "{0002 2 000A0" the brace is 1, the row
    // number 2 to 5, the channel 7 and the bad field 9 to 13.
    EXPECT_EQ(error, QStringLiteral("Respuesta a \"X\" no válida: Línea 2 de la tabla de valores "
                                    "(la primera es la 1), columnas 9-13: '000A0' is not a valid "
                                    "integer value"));
    EXPECT_EQ(p.log().last(), QStringLiteral("ERROR : ") + error);
    // Nothing of the bad reply was kept, nothing of the old capture lost.
    EXPECT_EQ(p.w->document().channels()[0].edges[7], previous);
    EXPECT_EQ(p.w->document().channels()[0].edges[0], capture::EdgePair{});
    // No signal at all, so the previous tables were not replaced and then put back.
    EXPECT_EQ(replaced.count(), 0);
    EXPECT_FALSE(p.w->valuesWindow()->isVisible());
    EXPECT_FALSE(p.log().last().endsWith("Descargada tabla de valores"));

    // A bad "C" reply ends the download before "X".
    ConnectedWindow c({"--fault", "malformed"});
    c.click("downloadButton");
    EXPECT_EQ(c.fx.dialogs().errors,
              QStringList{"Respuesta a \"C\" no válida (primera línea): '1A' is not a valid "
                          "integer value"});
    // This window never had a capture, so there is nothing to redraw.
    EXPECT_FALSE(c.enabled("redrawButton"));
}

TEST(Download, ShowsTheLinesReceivedWhileTheTableArrives) {
    TempDir dir;
    const std::string table = slowTableFile(dir);
    ConnectedWindow p({"--capture", table, "--pace"}); // about 0.7 s of table at 19200 baud
    probeController(*p.w).setReplyTimeoutMs(probe::ProbeLink::kDefaultTimeoutMs);
    const auto& statusBar = child<app::StatusPanels>(*p.w, "statusBar");
    QStringList seen;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] { seen << statusBar.text(6); });
    sampler.start(20);
    p.click("downloadButton");
    sampler.stop();
    seen.removeAll(QString());
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_TRUE(seen.front().startsWith("Recibidas ")) << seen.front().toStdString();
    EXPECT_NE(seen.front(), seen.back());    // it moved
    EXPECT_EQ(statusBar.text(6), QString()); // and is cleared at the end
    EXPECT_TRUE(p.enabled("redrawButton"));
}

TEST(Diagram, RedrawMeasureAndCopyAt35ms) {
    ConnectedWindow p;
    p.click("downloadButton");
    // Entry 9 of the list is 35 mS per division. At 100 pixels per division that is 350 us per
    // pixel, the figure the log line below gives.
    child<QComboBox>(*p.w, "scaleList").setCurrentIndex(9);
    p.click("redrawButton");
    EXPECT_TRUE(p.log().last().endsWith(" > Redibujar a escala t/Div.=35 mS  uS x Pixel =350"))
        << p.log().last().toStdString();
    EXPECT_EQ(child<QLabel>(*p.w, "scaleLabel").text(), QStringLiteral("35 mS"));

    p.click("measureButton");
    EXPECT_TRUE(p.enabled("cancelMeasureButton"));
    // The first point is at 100 x 350 = 35000 us and the second, to its left, at 40 x 350 = 14000
    // us. Their distance must come out as a positive 21000, whichever was set first; the heights
    // 50 and 300 play no part.
    diagramPanel(*p.w).pointerReleased(100, 50);
    diagramPanel(*p.w).pointerReleased(40, 300);
    // The last five lines, which are what the measurement wrote, from the first prompt to the
    // result.
    const QStringList tail = p.log().mid(p.log().size() - 5);
    EXPECT_EQ(tail,
              (QStringList{"Medir ... Fije punto INICIAL haciendo Click con el ratón",
                           "Punto Inicial X=35000",
                           "Medir ... Fije punto FINAL haciendo Click con el ratón",
                           "Punto Final X=14000", "Medir ... Medida realizada en uS =21000"}));
    EXPECT_EQ(child<QLabel>(*p.w, "messageLine").palette().color(QPalette::WindowText),
              QColor(255, 225, 240));
    // Cancelling is offered just while a measurement is under way; the second point ended it.
    EXPECT_FALSE(p.enabled("cancelMeasureButton"));

    // 150 x 350 = 52500 us. The milliseconds field shows 52 for 52.5, without decimals.
    diagramPanel(*p.w).pointerMovedOverDiagram(150, 7);
    EXPECT_EQ(child<QLineEdit>(*p.w, "microsecondsField").text(), QStringLiteral("52500 uS"));
    EXPECT_EQ(child<QLineEdit>(*p.w, "millisecondsField").text(), QStringLiteral("52 mS"));

    // The marks are on the copied picture; the copy is the whole picture as rendered.
    p.click("copyButton");
    const QImage copied = QApplication::clipboard()->image();
    const QImage whole =
        display::renderWholePicture(child<display::DiagramView>(*p.w, "diagramView").scene());
    // Two null images would compare equal, so an empty rendering must stop the test here.
    ASSERT_FALSE(whole.isNull());
    EXPECT_EQ(copied.size(), whole.size());
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32),
              whole.convertToFormat(QImage::Format_RGB32));
    // The column and row of the first point set above: its red mark is part of the picture that
    // was copied.
    EXPECT_EQ(QColor(copied.pixel(100, 50)), QColor(255, 0, 0));
}

TEST(Diagram, RedrawWithoutAScaleSaysSo) {
    AppFixture fx;
    fx.store().writeInteger("Common Settings", "Scale", 40);
    app::MainWindow w(fx.store());
    w.show();
    child<app::DiagramPanel>(w, "diagramPanel").redraw();
    EXPECT_EQ(child<QLabel>(w, "messageLine").text(),
              QStringLiteral(" > Redibujar : no hay escala t/Div. seleccionada"));
    EXPECT_TRUE(fx.dialogs().errors.isEmpty());
}

} // namespace
