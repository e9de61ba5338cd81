// The two dialogs the main window opens: "Editar Datos" and "...".
#include "app/diagram_panel.h"
#include "app/main_window.h"
#include "capture/trim.h"
#include "display/diagram_renderer.h"
#include "display/diagram_view.h"
#include "reports/frm_view.h"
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

const QString kSection = QStringLiteral("EditDataForm");

// What the operator does in "Editar Datos descargados": types both entries, sets the check
// box, and presses a button.
struct Answer {
    QString start;
    QString end;
    bool adjust = false;
    const char* button = "BtnEjecuta";
};

void typeInto(QWidget& dialog, const char* entry, const QString& text) {
    auto& edit = child<QLineEdit>(dialog, entry);
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClicks(&edit, text);
}

// Presses "Editar Datos" and answers its dialog.
void editData(const TFrmMain& w, const Answer& answer) {
    WhenModal operatorAnswers([&](QWidget& dialog) {
        typeInto(dialog, "EditxIni", answer.start);
        typeInto(dialog, "EditxFin", answer.end);
        child<QCheckBox>(dialog, "CheckRecorta").setChecked(answer.adjust);
        child<QPushButton>(dialog, answer.button).click();
    });
    click(w, "BtnEditData");
    EXPECT_TRUE(operatorAnswers.acted());
}

QStringList reportOf(const capture::TChannels& channels) {
    QStringList lines;
    for (const std::string& line : reports::valuesReport(channels)) {
        lines << QString::fromStdString(line);
    }
    return lines;
}

QImage diagramPicture(const TFrmMain& w) {
    return display::renderWholePicture(child<display::DiagramView>(w, "ABackground_image").scene());
}

// The main window with a capture in its tables, as after a download, and the values window
// closed.
struct WindowWithCapture {
    WindowWithCapture() {
        w.show();
        capture::TChannelData& channel = w.channels()[0];
        channel.Raise = true;
        channel.Edges[0] = {0, 5000, 0, 10000};
        channel.Edges[1] = {0, 30000, 0, 40000};
        channel.Edges[2] = {1, 0, 1, 5000};
        diagramPanel(w).enableCaptureButtons();
    }

    AppFixture fx;
    TFrmMain w{fx.store()};
};

TEST(EditData, TrimsTheDownloadedTablesAndListsThemAgain) {
    ProbeWindow p;
    p.click("BtnConecta");
    p.click("BtnDownload");
    ASSERT_TRUE(p.fx.dialogs().errors.isEmpty()) << p.fx.dialogs().errors.join('\n').toStdString();
    p.click("BtnRedibujar");
    const QImage diagram = diagramPicture(*p.w);
    const capture::TChannels downloaded = p.w->channels();
    p.w->FrmView()->hide();

    editData(*p.w, {QStringLiteral("30"), QStringLiteral("2"), true});

    EXPECT_TRUE(p.fx.dialogs().errors.isEmpty()) << p.fx.dialogs().errors.join('\n').toStdString();
    EXPECT_EQ(p.fx.dialogs().messages,
              QStringList{QStringLiteral("Recortando 30000 uS por el inicio y 2000 por el final")});
    capture::TChannels expected = downloaded;
    ASSERT_TRUE(capture::TrimCapture(expected, {30000, 2000, true}).applied);
    capture::TChannels notAdjusted = downloaded;
    capture::TrimCapture(notAdjusted, {30000, 2000, false});
    ASSERT_NE(expected[0].Edges, notAdjusted[0].Edges); // the adjustment did move the edges
    ASSERT_NE(notAdjusted[0].Edges, downloaded[0].Edges);
    for (int n = 0; n < capture::kChannelCount; ++n) {
        EXPECT_EQ(p.w->channels()[n].Edges, expected[n].Edges) << "channel " << n + 1;
    }
    EXPECT_TRUE(p.w->FrmView()->isVisible());
    EXPECT_EQ(p.report(), reportOf(expected));
    // The diagram shows the trimmed tables only after the next "Redibujar".
    EXPECT_EQ(diagramPicture(*p.w), diagram);
    EXPECT_EQ(p.fx.store().IniReadString(kSection, "xIni", "-"), QStringLiteral("30"));
    EXPECT_EQ(p.fx.store().IniReadString(kSection, "xFin", "-"), QStringLiteral("2"));
    EXPECT_TRUE(p.fx.store().IniReadBool(kSection, "ajIni", false));
}

TEST(EditData, CancelarStoresTheEntriesAndChangesNothing) {
    WindowWithCapture c;
    const capture::TChannels before = c.w.channels();
    editData(c.w, {QStringLiteral("1"), QStringLiteral("7"), true, "BtnCancela"});
    EXPECT_TRUE(c.fx.dialogs().errors.isEmpty());
    EXPECT_TRUE(c.fx.dialogs().messages.isEmpty());
    EXPECT_EQ(c.w.channels()[0].Edges, before[0].Edges);
    EXPECT_FALSE(c.w.FrmView()->isVisible());
    EXPECT_EQ(c.fx.store().IniReadString(kSection, "xIni", "-"), QStringLiteral("1"));
    EXPECT_EQ(c.fx.store().IniReadString(kSection, "xFin", "-"), QStringLiteral("7"));
    EXPECT_TRUE(c.fx.store().IniReadBool(kSection, "ajIni", false));
}

TEST(EditData, AnEntryThatIsNotAWholeNumberInRangeChangesNothing) {
    const struct {
        Answer answer;
        const char* error;
    } cases[] = {
        {{"abc", "2"}, "'abc' is not a valid integer value"},
        {{"", "x"}, "'' is not a valid integer value"}, // the start entry first
        {{"5", "1.5", false, "BtnCancela"}, "'1.5' is not a valid integer value"},
        {{"2147484", "0"},
         "Eliminar mS al inicio: '2147484' está fuera del rango admitido, de -2147483 a "
         "2147483 mS."},
        {{"0", "-2147484"},
         "Eliminar mS al final: '-2147484' está fuera del rango admitido, de -2147483 a "
         "2147483 mS."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        WindowWithCapture window;
        const capture::TChannels before = window.w.channels();
        editData(window.w, c.answer);
        EXPECT_EQ(window.fx.dialogs().errors, QStringList{QString::fromUtf8(c.error)});
        EXPECT_TRUE(window.fx.dialogs().messages.isEmpty());
        EXPECT_EQ(window.w.channels()[0].Edges, before[0].Edges);
        EXPECT_FALSE(window.w.FrmView()->isVisible());
        // The rejected text is stored all the same.
        EXPECT_EQ(window.fx.store().IniReadString(kSection, "xIni", "-"), c.answer.start);
    }
}

TEST(EditData, AnAdjustmentOutside32BitsIsRefusedAndChangesNothing) {
    WindowWithCapture c;
    c.w.channels()[1].Edges[0] = {-2, 0, -2, 0};
    c.w.channels()[2].Edges[0] = {2147483647, 0, 2147483647, 0};
    const capture::TChannels before = c.w.channels();
    editData(c.w, {QStringLiteral("0"), QStringLiteral("0"), true});
    EXPECT_EQ(c.fx.dialogs().messages,
              QStringList{QStringLiteral("Recortando 0 uS por el inicio y 0 por el final")});
    ASSERT_EQ(c.fx.dialogs().errors.size(), 1);
    EXPECT_TRUE(c.fx.dialogs().errors.front().contains(QStringLiteral("32 bits")));
    for (int n = 0; n < capture::kChannelCount; ++n) {
        EXPECT_EQ(c.w.channels()[n].Edges, before[n].Edges) << "channel " << n + 1;
    }
    EXPECT_FALSE(c.w.FrmView()->isVisible());
}

TEST(ConfigDialog, ItsChoicesAreStoredAndConectarStillOpensTheProbesDevice) {
    ProbeWindow p;
    WhenModal operatorChooses([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Configura Conexión"));
        child<QRadioButton>(dialog, "RbCOM2").click();
        child<QComboBox>(dialog, "Edit_Velocidad").setCurrentIndex(2);
        child<QPushButton>(dialog, "BtnCerrar").click();
    });
    p.click("BtnConfigura");
    EXPECT_TRUE(operatorChooses.acted());
    EXPECT_TRUE(p.fx.store().IniReadBool("Connect", "COM2", false));
    EXPECT_FALSE(p.fx.store().IniReadBool("Connect", "COM1", true));
    EXPECT_EQ(p.fx.store().IniReadInteger("Connect", "Velocidad", -1), 2);

    p.click("BtnConecta");
    EXPECT_TRUE(p.fx.dialogs().errors.isEmpty()) << p.fx.dialogs().errors.join('\n').toStdString();
    EXPECT_TRUE(p.statusText(1).contains(QStringLiteral("QSIM"))) << p.statusText(1).toStdString();
    EXPECT_TRUE(p.enabled("BtnDownload"));
}

} // namespace
