// Decoding in the window: the "Decodificar…" dialog, a download decoded in the background, its
// boxes on the diagram's pixels, the "Decodificado" window's lines leading to their places, and
// the window without the decoder library.
#include "app/annotation_overlay.h"
#include "app/decode_controller.h"
#include "app/main_window.h"
#include "decode/ui/decode_dialog.h"
#include "decode/ui/decoded_window.h"
#include "display/pixel_x.h"
#include "display/place_mark.h"
#include "display/ui/diagram_view.h"
#include "tests/app/probe_window.h"
#include "tests/app/window_controls.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

// The most a wait may take. QTest::qWaitFor returns as soon as its condition holds, so a passing
// run does not spend this time.
constexpr int kGiveUpMs = 60000;
// An index into the "scaleList" combo box, so it has to follow the order of the entries there.
constexpr int kOneMs = 4; // "1 mS": 10 us per pixel

// Makes a catalogue entry in which the id also serves as the name. The inputs and outputs decide
// what can be stacked: "eeprom24xx" takes "i2c", which the "i2c" entry gives out. The last value
// of a channel tells whether it is required.
decode::DecoderInfo info(const char* id, std::vector<std::string> inputs,
                         std::vector<std::string> outputs,
                         std::vector<decode::DecoderChannel> channels,
                         std::vector<decode::DecoderOption> options = {}) {
    // The values go by position, so their order has to match the fields of DecoderInfo.
    return {id,
            id,
            std::string(id) + " bus",
            "A bus.",
            std::move(inputs),
            std::move(outputs),
            std::move(channels),
            std::move(options),
            {}};
}

TEST(DecodeDialog, ChoosesADecoderItsChannelsOptionsAndOneOnTop) {
    const std::vector<decode::DecoderInfo> catalog = {
        info("uart", {"logic"}, {"uart"}, {{"rx", "RX", "", false}, {"tx", "TX", "", false}},
             {{"baudrate", "Baud rate", "115200", {}},
              {"parity", "Parity", "none", {"none", "odd", "even"}}}),
        info("i2c", {"logic"}, {"i2c"}, {{"scl", "SCL", "", true}, {"sda", "SDA", "", true}}),
        info("eeprom24xx", {"i2c"}, {}, {}),
        info("jtag", {"logic"}, {"jtag"},
             {{"tdi", "TDI", "", true},
              {"tdo", "TDO", "", true},
              {"tck", "TCK", "", true},
              {"tms", "TMS", "", true}}),
    };
    // The dialog starts with one stack already chosen. It must stay first when others are added.
    decode::DecodeDialog dialog(catalog, {"ir_nec:ir=3"});
    auto& list = child<QListWidget>(dialog, "decoderList");
    // Four lines do not fit three channels; the rest in id order.
    ASSERT_EQ(list.count(), 3);
    // In id order the rows are 0 eeprom24xx, 1 i2c and 2 uart. The row numbers below rely on this.
    EXPECT_TRUE(list.item(0)->text().startsWith("eeprom24xx"));

    // The id is in lower case, so the search has to ignore case. It must not look at inputs
    // either, or "eeprom24xx", which takes "i2c", would stay in view.
    child<QLineEdit>(dialog, "decoderSearch").setText("I2C");
    EXPECT_FALSE(list.item(1)->isHidden()); // i2c
    EXPECT_TRUE(list.item(2)->isHidden());  // uart
    EXPECT_TRUE(list.item(0)->isHidden());  // eeprom24xx
    // Filtered lines are hidden, not removed, so i2c is still row 1.
    list.setCurrentRow(1);
    // Required channels come already assigned, in order: the first to Canal1, the second to
    // Canal2.
    EXPECT_EQ(child<QComboBox>(dialog, "channel_scl").currentText(), "Canal1");
    EXPECT_EQ(child<QComboBox>(dialog, "channel_sda").currentText(), "Canal2");
    // The index in this box is the channel number in the stack's text: index 3 becomes "scl=3"
    // below.
    child<QComboBox>(dialog, "channel_scl").setCurrentIndex(3);
    auto& stacked = child<QComboBox>(dialog, "stackedDecoder");
    // Entry 1 is "eeprom24xx", the one decoder in the catalogue that takes what i2c gives out.
    ASSERT_EQ(stacked.count(), 2);
    stacked.setCurrentIndex(1);
    // The text is the id, then ":key=value" for each setting, with a comma before the decoder on
    // top.
    EXPECT_EQ(dialog.currentStack(), "i2c:scl=3:sda=2,eeprom24xx");
    child<QPushButton>(dialog, "addStackButton").click();

    // The filter still hides row 2, uart, so it is cleared before that row is chosen.
    child<QLineEdit>(dialog, "decoderSearch").clear();
    list.setCurrentRow(2);
    // Optional channels start unassigned. "tx" is left that way and so does not appear in the
    // stack's text.
    EXPECT_EQ(child<QComboBox>(dialog, "channel_rx").currentText(), "—");
    child<QComboBox>(dialog, "channel_rx").setCurrentIndex(1);
    // An option without listed values is a text field, one with them a combo box. Both are moved
    // off their defaults, 115200 and "none".
    child<QLineEdit>(dialog, "option_baudrate").setText("9600");
    child<QComboBox>(dialog, "option_parity").setCurrentText("even");
    child<QPushButton>(dialog, "addStackButton").click();
    EXPECT_EQ(dialog.stacks(),
              (std::vector<std::string>{"ir_nec:ir=3", "i2c:scl=3:sda=2,eeprom24xx",
                                        "uart:rx=1:baudrate=9600:parity=even"}));
    auto& stacks = child<QListWidget>(dialog, "stackList");
    stacks.setCurrentRow(0);
    // Removing acts on the current row, and the stacks after it move up.
    child<QPushButton>(dialog, "removeStackButton").click();
    EXPECT_EQ(dialog.stacks().front(), "i2c:scl=3:sda=2,eeprom24xx");
    EXPECT_EQ(stacks.count(), 2);
}

// The window on the virtual probe's UART capture, its decoder host the one just built.
struct DecodingWindow : ProbeWindow {
    // Only connects; the test starts the download itself, once its stacks are set.
    DecodingWindow()
        : ProbeWindow(
              {"--capture", QUONSTREL_SOURCE_DIR "/tools/probe-sim/captures/uart-hola.cap"}) {
        ::setenv("QUONSTREL_DECODE_HOST", QUONSTREL_DECODE_HOST, 1);
        click("connectButton");
    }
    // The environment belongs to the whole process, so the variable must not outlive this window
    // and reach later tests.
    ~DecodingWindow() { ::unsetenv("QUONSTREL_DECODE_HOST"); }
    display::DiagramView& view() const { return child<display::DiagramView>(*w, "diagramView"); }
    QStringList decodedLines() const { return listedLines(*w->decoding()->decodedWindow()); }
    // The log line with the number of annotations is the sign that the background decoding has
    // ended.
    bool decodedLogged() const {
        return !log().filter(QRegularExpression("Decodificar : \\d+ anotaciones$")).isEmpty();
    }
};

TEST(DecodeWindow, ADownloadIsDecodedDrawnAndListed) {
    if (!std::filesystem::exists(QUONSTREL_DECODE_HOST)) {
        GTEST_SKIP() << "quonstrel-decode is not built here (no libsigrokdecode-dev)";
    }
    DecodingWindow p;
    // Set before the download, since its arrival is what starts the decoding. The store must hold
    // the text at once.
    p.w->decoding()->setStacks({"uart:baudrate=9600:rx=1:format=ascii"});
    EXPECT_EQ(p.fx.store().readString("Decodificar", "Pilas", ""),
              "uart:baudrate=9600:rx=1:format=ascii");
    p.click("downloadButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.decodedLogged(); }, kGiveUpMs))
        << p.log().join('\n').toStdString();
    const QStringList lines = p.decodedLines();
    // At 9600 baud a bit lasts 104.2 us. The first start bit is at 1000 us, so the data of 'H'
    // begins at 1104.2.
    EXPECT_TRUE(lines.contains("      1104.2  rx-data           H"))
        << lines.join('\n').toStdString();
    // The fourth character: 1104.2 plus three steps of 1250 us.
    EXPECT_TRUE(lines.contains("      4854.2  rx-data           A"))
        << lines.join('\n').toStdString();

    // Drawn at "1 mS" (10 µs a column): 'H' spans columns 110 to 193 in lane 0 of channel 1.
    child<QComboBox>(*p.w, "scaleList").setCurrentIndex(kOneMs);
    // A newly chosen scale does not change the picture until it is redrawn.
    p.click("redrawButton");
    // With no scroll, a viewport column is also a column of the picture.
    p.view().setScrollX(0);
    const QImage shown =
        p.view().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // On a scaled screen the grab holds device pixels: each logical one's middle is looked at.
    const double dpr = p.view().devicePixelRatioF();
    // At a ratio of 2, column 112 is read at device pixel 225, which is (112 + 0.5) * 2.
    const auto at = [&](int x, int y) {
        return shown.pixel(static_cast<int>((x + 0.5) * dpr), static_cast<int>((y + 0.5) * dpr));
    };
    const int top = app::annotationLaneTop(0, 0);
    int fill = 0;
    // Columns 112 to 189 lie inside the box's 110 to 193, and the rows leave out its top and
    // bottom, so its edges do not count.
    for (int x = 112; x < 190; ++x) {
        for (int y = top + 2; y < top + app::kAnnotationLaneHeight - 3; ++y) {
            fill += at(x, y) == app::kAnnotationFill.rgb() ? 1 : 0;
        }
    }
    // 78 columns with more than four filled pixels each on average; the other pixels may have
    // another colour.
    EXPECT_GT(fill, 78 * 4) << "the box of 'H' is not where it belongs";
    // Nothing of the box where no annotation lies (before the first start bit, at 1 ms).
    for (int x = 10; x < 90; ++x) {
        EXPECT_NE(at(x, top + 5), app::kAnnotationFill.rgb()) << x;
    }

    // Choosing a line brings its place to the middle of the view.
    decode::DecodedWindow& window = *p.w->decoding()->decodedWindow();
    auto& list = *window.findChild<QListWidget*>();
    const int row = static_cast<int>(lines.indexOf("      4854.2  rx-data           A"));
    list.setCurrentRow(row);
    // The expected scroll depends on the viewport's width and the scroll limit, so it is worked
    // out here instead of written as a number.
    const auto scrollTo = [&](std::int64_t ticks) {
        return display::placeScrollX(display::ticksPixelX(ticks, 20), p.view().viewport()->width(),
                                     p.view().maxScrollX());
    };
    // Five ticks make a microsecond: 24271 / 5 = 4854.2, the time in the chosen line.
    EXPECT_EQ(p.view().scrollX(), scrollTo(24271));
    // F3 there goes to the next annotation, the line follows.
    ASSERT_TRUE(window.places().at(static_cast<std::size_t>(row) + 1));
    child<QAction>(window, "nextAnnotationAction").trigger();
    EXPECT_EQ(list.currentRow(), row + 1);
    EXPECT_EQ(p.view().scrollX(),
              scrollTo(window.places()[static_cast<std::size_t>(row) + 1]->ticks));
    child<QAction>(window, "previousAnnotationAction").trigger();
    EXPECT_EQ(list.currentRow(), row);
    // Enter on the current line, once the view moved away, shows its place again.
    ASSERT_NE(scrollTo(24271), 0);
    p.view().setScrollX(0);
    // The current row does not change here, so the scrolling has to come from the key itself.
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(p.view().scrollX(), scrollTo(24271));
}

TEST(DecodeWindow, WithoutTheLibraryTheDialogSaysWhatToInstall) {
    ProbeWindow p;
    ::setenv("QUONSTREL_DECODE_HOST", "/nonexistent/quonstrel-decode", 1);
    auto& action = child<QAction>(*p.w, "decodeAction");
    EXPECT_EQ(action.text(), "Decodificar…");
    action.trigger();
    // The error comes some time after the action is triggered, so it is waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p.fx.dialogs().errors.isEmpty(); }, kGiveUpMs));
    EXPECT_TRUE(p.fx.dialogs().errors.front().contains("instale el paquete quonstrel-decode"))
        << p.fx.dialogs().errors.front().toStdString();
    // The command must be usable again after the error, so that it can be retried once the package
    // is installed.
    EXPECT_TRUE(action.isEnabled());
    ::unsetenv("QUONSTREL_DECODE_HOST");
}

} // namespace
