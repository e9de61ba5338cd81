// The two dialogs the main window opens: "Editar Datos" and "...".
#include "app/diagram_panel.h"
#include "app/main_window.h"
#include "capture/trim.h"
#include "display/diagram_renderer.h"
#include "display/ui/diagram_view.h"
#include "reports/ui/values_window.h"
#include "reports/values_report.h"
#include "tests/app/probe_window.h"
#include "tests/app/window_controls.h"
#include "tests/support/when_modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The settings section in which the trim dialog keeps its entries: "xIni", "xFin" and "ajIni".
const QString kSection = QStringLiteral("EditDataForm");

// What the operator does in "Editar Datos descargados": types both entries, sets the check
// box, and presses a button.
struct Answer {
    // Both entries are milliseconds, kept as text so that a test can also type something that is
    // not a number.
    QString start;
    QString end;
    bool adjust = false;
    const char* button = "runButton";
};

// Types as an operator would, key by key. The field is emptied first because it may already hold a
// value; with an empty text it simply stays empty.
void typeInto(QWidget& dialog, const char* entry, const QString& text) {
    auto& edit = child<QLineEdit>(dialog, entry);
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClicks(&edit, text);
}

// Presses "Editar Datos" and answers its dialog.
void trim(const app::MainWindow& w, const Answer& answer) {
    // Has to be in place before the button is pressed: the dialog is modal, so the click does not
    // return until it has been answered.
    WhenModal operatorAnswers([&](QWidget& dialog) {
        typeInto(dialog, "startField", answer.start);
        typeInto(dialog, "endField", answer.end);
        child<QCheckBox>(dialog, "adjustOriginBox").setChecked(answer.adjust);
        // Pressed last, because it ends the dialog with whatever the entries hold by then.
        child<QPushButton>(dialog, answer.button).click();
    });
    click(w, "trimButton");
    // Fails when no dialog came up, which would otherwise pass for a trim that changed nothing.
    EXPECT_TRUE(operatorAnswers.acted());
}

// The lines that the values window should list for these tables, in the type that ProbeWindow's
// report() is compared with.
QStringList reportOf(const capture::Channels& channels) {
    QStringList lines;
    for (const std::string& line : reports::valuesReport(channels)) {
        lines << QString::fromStdString(line);
    }
    return lines;
}

// Renders the whole scene, not the visible part, so scrolling cannot make two pictures differ.
QImage diagramPicture(const app::MainWindow& w) {
    return display::renderWholePicture(child<display::DiagramView>(w, "diagramView").scene());
}

// A capture on channel 1, rising edges only; more rows may be given.
capture::Channels smallCapture() {
    // The braces zero all the channels, so the rows not set here hold no edges.
    capture::Channels channels{};
    capture::ChannelRecord& channel = channels[0];
    channel.rising = true;
    channel.edges[0] = {0, 5000, 0, 10000};
    channel.edges[1] = {0, 30000, 0, 40000};
    channel.edges[2] = {1, 0, 1, 5000};
    return channels;
}

// The main window with a capture in its document, as after a download, and the values window
// closed.
struct WindowWithCapture {
    explicit WindowWithCapture(const capture::Channels& channels = smallCapture()) {
        w.show();
        w.document().replaceCapture(channels, {capture::CaptureSource::Kind::Probe, {}});
        // Hidden after the capture is in place, so that finding it visible later means the trim
        // opened it.
        w.valuesWindow()->hide();
    }

    // Must stay declared before the window, which is built on its store: members are built in this
    // order and destroyed in reverse.
    AppFixture fx;
    app::MainWindow w{fx.store()};
};

TEST(TrimCommand, TrimsTheDownloadedTablesAndListsThemAgain) {
    ProbeWindow p;
    p.click("connectButton");
    p.click("downloadButton");
    ASSERT_TRUE(p.fx.dialogs().errors.isEmpty()) << p.fx.dialogs().errors.join('\n').toStdString();
    // Gives a picture of the untrimmed capture to compare with after the trim.
    p.click("redrawButton");
    const QImage diagram = diagramPicture(*p.w);
    // A copy, since the trim changes the tables in the document.
    const capture::Channels downloaded = p.w->document().channels();
    p.w->valuesWindow()->hide();

    trim(*p.w, {QStringLiteral("30"), QStringLiteral("2"), true});

    EXPECT_TRUE(p.fx.dialogs().errors.isEmpty()) << p.fx.dialogs().errors.join('\n').toStdString();
    // The entries are in milliseconds and the message in microseconds: 30 becomes 30000 and 2
    // becomes 2000.
    EXPECT_EQ(p.fx.dialogs().messages,
              QStringList{QStringLiteral("Recortando 30000 uS por el inicio y 2000 por el final")});
    // The expected tables come from calling trimCapture directly on the copy, so this test checks
    // that the window passes on the right values, not the trimming itself.
    capture::Channels expected = downloaded;
    ASSERT_TRUE(capture::trimCapture(expected, {30000, 2000, true}).applied);
    capture::Channels notAdjusted = downloaded;
    capture::trimCapture(notAdjusted, {30000, 2000, false});
    // Without these two checks the test could pass on a capture that neither the trim nor the
    // adjustment alters.
    ASSERT_NE(expected[0].edges, notAdjusted[0].edges); // the adjustment did move the edges
    ASSERT_NE(notAdjusted[0].edges, downloaded[0].edges);
    for (int n = 0; n < capture::kChannelCount; ++n) {
        EXPECT_EQ(p.w->document().channels()[n].edges, expected[n].edges) << "channel " << n + 1;
    }
    EXPECT_TRUE(p.w->valuesWindow()->isVisible());
    EXPECT_EQ(p.report(), reportOf(expected));
    // The diagram shows the trimmed tables only after the next "Redibujar".
    EXPECT_EQ(diagramPicture(*p.w), diagram);
    // The store keeps the milliseconds as typed, not the converted microseconds. The default "-"
    // cannot be mistaken for a stored entry.
    EXPECT_EQ(p.fx.store().readString(kSection, "xIni", "-"), QStringLiteral("30"));
    EXPECT_EQ(p.fx.store().readString(kSection, "xFin", "-"), QStringLiteral("2"));
    EXPECT_TRUE(p.fx.store().readBool(kSection, "ajIni", false));
}

TEST(TrimCommand, CancelarStoresTheEntriesAndChangesNothing) {
    WindowWithCapture c;
    const capture::Channels before = c.w.document().channels();
    // Valid entries that would trim the capture if run, so unchanged tables show that the cancel
    // button stopped it.
    trim(c.w, {QStringLiteral("1"), QStringLiteral("7"), true, "cancelButton"});
    EXPECT_TRUE(c.fx.dialogs().errors.isEmpty());
    EXPECT_TRUE(c.fx.dialogs().messages.isEmpty());
    EXPECT_EQ(c.w.document().channels()[0].edges, before[0].edges);
    EXPECT_FALSE(c.w.valuesWindow()->isVisible());
    // Cancelling drops the trim, not the entries: they are stored as with the run button.
    EXPECT_EQ(c.fx.store().readString(kSection, "xIni", "-"), QStringLiteral("1"));
    EXPECT_EQ(c.fx.store().readString(kSection, "xFin", "-"), QStringLiteral("7"));
    EXPECT_TRUE(c.fx.store().readBool(kSection, "ajIni", false));
}

TEST(TrimCommand, AnEntryThatIsNotAWholeNumberInRangeChangesNothing) {
    // The limit comes from the conversion to microseconds in 32 bits: 2147483 mS gives 2147483000,
    // which fits below 2147483647, while 2147484 mS gives 2147484000, which does not. The third
    // case presses the cancel button: a bad entry is reported then too.
    const struct {
        Answer answer;
        const char* error;
    } cases[] = {
        {{"abc", "2"}, "'abc' is not a valid integer value"},
        {{"", "x"}, "'' is not a valid integer value"}, // the start entry first
        {{"5", "1.5", false, "cancelButton"}, "'1.5' is not a valid integer value"},
        {{"2147484", "0"},
         "Eliminar mS al inicio: '2147484' está fuera del rango admitido, de -2147483 a "
         "2147483 mS."},
        {{"0", "-2147484"},
         "Eliminar mS al final: '-2147484' está fuera del rango admitido, de -2147483 a "
         "2147483 mS."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // A new window for each case, so errors and stored entries do not carry over.
        WindowWithCapture window;
        const capture::Channels before = window.w.document().channels();
        trim(window.w, c.answer);
        // Exactly one error, even in the second case, where both entries are wrong.
        EXPECT_EQ(window.fx.dialogs().errors, QStringList{QString::fromUtf8(c.error)});
        EXPECT_TRUE(window.fx.dialogs().messages.isEmpty());
        EXPECT_EQ(window.w.document().channels()[0].edges, before[0].edges);
        EXPECT_FALSE(window.w.valuesWindow()->isVisible());
        // The rejected text is stored all the same.
        EXPECT_EQ(window.fx.store().readString(kSection, "xIni", "-"), c.answer.start);
    }
}

TEST(TrimCommand, AnAdjustmentOutside32BitsIsRefusedAndChangesNothing) {
    // The values on channels 2 and 3 lie 2147483649 apart, more than a signed 32-bit number holds,
    // so an origin moved to the lower one cannot leave the higher one in range.
    capture::Channels extremes = smallCapture();
    extremes[1].edges[0] = {-2, 0, -2, 0};
    extremes[2].edges[0] = {2147483647, 0, 2147483647, 0};
    WindowWithCapture c(extremes);
    const capture::Channels before = c.w.document().channels();
    // Zero at both ends cuts nothing, which leaves the adjustment as the only reason to refuse.
    trim(c.w, {QStringLiteral("0"), QStringLiteral("0"), true});
    // The message is shown before the refusal, so it does not mean that the trim was applied.
    EXPECT_EQ(c.fx.dialogs().messages,
              QStringList{QStringLiteral("Recortando 0 uS por el inicio y 0 por el final")});
    ASSERT_EQ(c.fx.dialogs().errors.size(), 1);
    EXPECT_TRUE(c.fx.dialogs().errors.front().contains(QStringLiteral("32 bits")));
    // Every channel is compared, because a refusal must not leave some adjusted and others not.
    for (int n = 0; n < capture::kChannelCount; ++n) {
        EXPECT_EQ(c.w.document().channels()[n].edges, before[n].edges) << "channel " << n + 1;
    }
    EXPECT_FALSE(c.w.valuesWindow()->isVisible());
}

TEST(ConnectionSettingsDialog, ItsChoicesAreStoredAndConectarStillOpensTheProbesDevice) {
    ProbeWindow p;
    // Set up before the button is pressed, since the modal dialog holds up the click until it is
    // closed.
    WhenModal operatorChooses([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Configura Conexión"));
        child<QRadioButton>(dialog, "com2Radio").click();
        child<QComboBox>(dialog, "speedList").setCurrentIndex(2);
        child<QPushButton>(dialog, "closeButton").click();
    });
    p.click("connectionSettingsButton");
    EXPECT_TRUE(operatorChooses.acted());
    // Each default is the opposite of what is expected, so a key that was never stored fails the
    // check.
    EXPECT_TRUE(p.fx.store().readBool("Connect", "COM2", false));
    EXPECT_FALSE(p.fx.store().readBool("Connect", "COM1", true));
    // What is stored is the position in the speed list, not the speed.
    EXPECT_EQ(p.fx.store().readInteger("Connect", "Velocidad", -1), 2);

    // COM2 is now the stored choice, yet connecting must still reach the virtual probe, which the
    // status text shows by "QSIM".
    p.click("connectButton");
    EXPECT_TRUE(p.fx.dialogs().errors.isEmpty()) << p.fx.dialogs().errors.join('\n').toStdString();
    EXPECT_TRUE(p.statusText(1).contains(QStringLiteral("QSIM"))) << p.statusText(1).toStdString();
    EXPECT_TRUE(p.enabled("downloadButton"));
}

// "..." opens preferences that "Conectar" does not read: the button and the dialog's port list
// say which device "Conectar" opens, and where that is chosen, following a change of device.
TEST(ConnectionSettingsDialog, ItAndItsButtonNameTheDeviceConectarOpens) {
    ProbeWindow p;
    // Builds the whole expected tip around a device name, so the button and the port list are held
    // to the same wording.
    const auto note = [](const QString& device) {
        return QStringLiteral("Preferencias guardadas que no usa nadie más: \"Conectar\" abre ") +
               device +
               QStringLiteral(", que se elige en \"Preferencias\" → \"Puerto de la sonda…\".");
    };
    const QString device = QString::fromStdString(p.sim.device());
    EXPECT_EQ(child<QPushButton>(*p.w, "connectionSettingsButton").toolTip(), note(device));
    // Copied out while the dialog is open, to be compared after it has closed.
    QString overPorts;
    WhenModal operatorLooks([&](QWidget& dialog) {
        overPorts = child<QWidget>(dialog, "portGroup").toolTip();
        child<QPushButton>(dialog, "closeButton").click();
    });
    p.click("connectionSettingsButton");
    EXPECT_TRUE(operatorLooks.acted());
    EXPECT_EQ(overPorts, note(device));

    // Nothing connects to this device, so it need not exist. The tip has to follow the change at
    // once, without the dialog being opened again.
    p.w->setDeviceForRun(QStringLiteral("/dev/ttyUSB7"));
    EXPECT_EQ(child<QPushButton>(*p.w, "connectionSettingsButton").toolTip(),
              note(QStringLiteral("/dev/ttyUSB7")));
}

} // namespace
