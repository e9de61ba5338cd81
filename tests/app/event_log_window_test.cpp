#include "app/log/event_log.h"
#include "app/log/event_log_window.h"
#include "app/main_window.h"
#include "reports/ui/values_window.h"
#include "tests/app/app_fixture.h"
#include "tests/app/window_controls.h"
#include "ui/fonts.h"
#include "ui/line_list.h"
#include "ui/message_line.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QToolTip>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

QListWidget& lineList(const app::MainWindow& w) {
    return child<QListWidget>(*w.eventLogWindow(), "lineList");
}

TEST(EventLog, LinesLoggedBeforeTheWindowOpensAreThereInOrder) {
    AppFixture fx;
    app::MainWindow w(fx.store());
    w.logEvent("uno", QColor(Qt::white));
    w.logEvent("dos", QColor(255, 225, 240));
    EXPECT_FALSE(w.eventLogWindow()->isVisible());
    const QLabel& messageLine = child<QLabel>(w, "messageLine");
    EXPECT_EQ(messageLine.text(), QStringLiteral(" > dos"));
    EXPECT_EQ(messageLine.palette().color(QPalette::WindowText), QColor(255, 225, 240));

    click(w, "eventLogButton");
    EXPECT_TRUE(w.eventLogWindow()->isVisible());
    EXPECT_EQ(w.eventLogWindow()->windowTitle(), QStringLiteral("Mensajes"));
    ASSERT_EQ(lineList(w).count(), 2);
    EXPECT_EQ(lineList(w).item(0)->text(), QStringLiteral("uno"));
    EXPECT_EQ(lineList(w).item(1)->text(), QStringLiteral("dos"));
    EXPECT_EQ(lineList(w).currentRow(), -1);
}

TEST(EventLog, NoHardwareIsARedLineAndAMessageBox) {
    AppFixture fx;
    app::MainWindow w(fx.store());
    w.reportNoHardware();
    const QString text = QStringLiteral("ERROR : No puedo conectar con Hardware : PIC 18F4550");
    EXPECT_EQ(fx.dialogs().messages, QStringList{text});
    EXPECT_EQ(lineList(w).item(0)->text(), text);
    EXPECT_EQ(child<QLabel>(w, "messageLine").palette().color(QPalette::WindowText),
              QColor(Qt::red));
}

TEST(EventLog, USelectsTheLastLineAndEventosLeavesTheScroll) {
    AppFixture fx;
    app::MainWindow w(fx.store());
    click(w, "eventLogAtEndButton"); // empty log: nothing to select
    EXPECT_EQ(lineList(w).currentRow(), -1);
    EXPECT_FALSE(w.eventLogWindow()->scrollToLast());

    for (int i = 0; i < 200; ++i) {
        w.logEvent(QStringLiteral("linea %1").arg(i), QColor(Qt::white));
    }
    click(w, "eventLogButton");
    EXPECT_EQ(lineList(w).verticalScrollBar()->value(), 0);
    EXPECT_EQ(lineList(w).currentRow(), -1);

    click(w, "eventLogAtEndButton");
    EXPECT_EQ(lineList(w).currentRow(), 199);
    EXPECT_EQ(lineList(w).verticalScrollBar()->value(), lineList(w).verticalScrollBar()->maximum());
    EXPECT_FALSE(w.eventLogWindow()->scrollToLast());
}

TEST(EventLog, OnlyTheTitleBarCloseStoresTheGeometry) {
    AppFixture fx;
    app::MainWindow w(fx.store());
    click(w, "eventLogButton");
    app::EventLogWindow* msg = w.eventLogWindow();
    EXPECT_EQ(msg->size(), QSize(365, 358)); // first activation with no settings
    msg->findChild<QPushButton*>("closeButton")->click();
    EXPECT_FALSE(msg->isVisible());
    EXPECT_EQ(fx.store().readInteger("MsgForm", "Width", -1), -1);

    click(w, "eventLogButton");
    msg->move(15, 25);
    msg->resize(400, 300);
    msg->close();
    EXPECT_FALSE(msg->isVisible());
    EXPECT_EQ(fx.store().readInteger("MsgForm", "Left", -1), 15);
    EXPECT_EQ(fx.store().readInteger("MsgForm", "Top", -1), 25);
    EXPECT_EQ(fx.store().readInteger("MsgForm", "Width", -1), 394);
    EXPECT_EQ(fx.store().readInteger("MsgForm", "Height", -1), 296);
    // Hidden, not destroyed: the lines stay.
    w.logEvent("sigue", QColor(Qt::white));
    click(w, "eventLogButton");
    EXPECT_EQ(lineList(w).count(), 1);
    EXPECT_EQ(msg->size(), QSize(400, 300)); // restored once per run only
}

TEST(EventLog, StoredGeometryIsRestoredOnFirstShow) {
    AppFixture fx;
    fx.store().writeInteger("MsgForm", "Left", 30);
    fx.store().writeInteger("MsgForm", "Top", 40);
    fx.store().writeInteger("MsgForm", "Width", 500);
    fx.store().writeInteger("MsgForm", "Height", 420);
    app::MainWindow w(fx.store());
    click(w, "eventLogAtEndButton");
    EXPECT_EQ(w.eventLogWindow()->pos(), QPoint(30, 40));
    EXPECT_EQ(w.eventLogWindow()->size(), QSize(506, 424)); // the stored size is 6 by 4 smaller
}

// Each row is as wide as its line laid out in the list's font, plus the view's margins, and all
// are as tall as one another, whether the line's width is counted from the fixed-pitch advance
// (printable Latin-1) or laid out (any other character), filled at once or line by line, and at
// each of the lists' row heights.
TEST(LineLists, EachRowIsAsWideAsItsLineLaidOut) {
    const QStringList lines{
        QString(),
        QStringLiteral("x"),
        QStringLiteral("Canal 1   Flanco de subida   12.6 µs   0x1F"),
        QStringLiteral("Ñandú, acción, «comillas», ¿qué? ¡sí! 25 °C ± 0,5 · ×÷"),
        QStringLiteral("20:31:05 > Conectado con Hardware en /dev/ttyUSB0 Firmware : QSIM-1.0"),
        QStringLiteral("con\ttabulador"),
        QStringLiteral("parte\u00adsuave"),
        QStringLiteral("€ fuera de Latin-1 — “texto” …"),
        QStringLiteral("中文 y Ελληνικά"),
        QString(200, QLatin1Char('W')),
    };
    for (const int rowHeight : {11, 13, 15}) {
        SCOPED_TRACE(rowHeight);
        for (const bool atOnce : {true, false}) {
            SCOPED_TRACE(atOnce ? "setLines" : "appendLine");
            ui::LineList list(rowHeight, nullptr);
            if (atOnce) {
                list.setLines(lines);
            } else {
                for (const QString& line : lines) {
                    list.appendLine(line);
                }
            }
            ASSERT_EQ(list.count(), lines.size());
            const QFontMetrics metrics(list.font());
            const int margin =
                list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
            // Every row as tall as the first, which holds the face's every character.
            const int height = list.item(0)->sizeHint().height();
            EXPECT_GE(height, rowHeight);
            for (int row = 0; row < list.count(); ++row) {
                SCOPED_TRACE(lines[row].toStdString());
                EXPECT_EQ(list.item(row)->sizeHint(),
                          QSize(metrics.horizontalAdvance(lines[row]) + 2 * margin, height));
            }
        }
    }
}

// A line added on its own is measured when its size is asked, so a change of its text before or
// after that gives the size of the text it holds then; one given its own size keeps it.
TEST(LineLists, ALineAddedOnItsOwnIsSizedByTheTextItHolds) {
    ui::LineList list(11, nullptr);
    list.appendLine(QStringLiteral("corta"));
    list.appendLine(QStringLiteral("sin medir"));
    list.appendLine(QStringLiteral("fija"));
    const QFontMetrics metrics(list.font());
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    const auto widthOf = [&](const QString& text) {
        return metrics.horizontalAdvance(text) + 2 * margin;
    };
    EXPECT_EQ(list.item(0)->sizeHint().width(), widthOf(QStringLiteral("corta")));
    const QString longer = QStringLiteral("una línea bastante más larga que la primera");
    list.item(0)->setText(longer);
    list.item(1)->setText(longer);
    EXPECT_EQ(list.item(0)->sizeHint().width(), widthOf(longer));
    EXPECT_EQ(list.item(1)->sizeHint().width(), widthOf(longer));
    EXPECT_EQ(list.item(0)->sizeHint().height(), list.item(2)->sizeHint().height());
    list.item(2)->setSizeHint(QSize(7, 9));
    EXPECT_EQ(list.item(2)->sizeHint(), QSize(7, 9));
}

// "Mensajes" and "Valores" show every line whole, in a row as wide as the line, and scroll
// sideways as far as the widest one; short lines alone need no scrolling. Both are stored at
// their designed width, narrower than the long line (with no width stored, they would first
// open as wide as it).
TEST(LineLists, LinesAreShownWholeAndScrollSidewaysToTheWidest) {
    const QString longLine = QStringLiteral(
        "20:31:05 > Conectado con Hardware en /dev/ttyUSB0 Firmware : QSIM-1.0.17-beta+build.2206 "
        "Active=On Raise=On Fall=Off Trigger=On Invert=Off");
    struct Window {
        const char* name;
        const char* section;
        std::function<QWidget*(app::MainWindow&, const QStringList&)> show;
    };
    const Window windows[] = {
        {"Mensajes", "MsgForm",
         [](app::MainWindow& w, const QStringList& lines) {
             for (const QString& line : lines) {
                 w.logEvent(line, QColor(Qt::white));
             }
             click(w, "eventLogButton");
             return static_cast<QWidget*>(w.eventLogWindow());
         }},
        {"Valores", "ViewForm",
         [](app::MainWindow& w, const QStringList& lines) {
             std::vector<std::string> report;
             for (const QString& line : lines) {
                 report.push_back(line.toStdString());
             }
             w.valuesWindow()->setReport(report);
             w.valuesWindow()->show();
             return static_cast<QWidget*>(w.valuesWindow());
         }},
    };
    for (const Window& window : windows) {
        for (const bool withLong : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << window.name << (withLong ? " with" : " without") << " a long line");
            AppFixture fx;
            fx.store().writeInteger(window.section, "Width", 365 - 6);
            app::MainWindow w(fx.store());
            QStringList lines{QStringLiteral("uno"), QStringLiteral("[ Channel 1 ]")};
            if (withLong) {
                lines.insert(1, longLine);
            }
            QWidget* shown = window.show(w, lines);
            QCoreApplication::processEvents();
            auto& list = child<QListWidget>(*shown, "lineList");
            EXPECT_EQ(list.textElideMode(), Qt::ElideNone);
            const QFontMetrics metrics(list.font());
            for (int row = 0; row < list.count(); ++row) {
                QListWidgetItem* item = list.item(row);
                EXPECT_GE(list.visualItemRect(item).width(),
                          metrics.horizontalAdvance(item->text()))
                    << item->text().toStdString();
            }
            QScrollBar* sideways = list.horizontalScrollBar();
            if (!withLong) {
                EXPECT_EQ(sideways->maximum(), 0);
                continue;
            }
            ASSERT_GT(metrics.horizontalAdvance(longLine), list.viewport()->width());
            EXPECT_TRUE(sideways->isVisible());
            sideways->setValue(sideways->maximum());
            QCoreApplication::processEvents();
            const QRect row = list.visualItemRect(list.item(1));
            EXPECT_GE(list.viewport()->width(), row.right())
                << "the end of the line is out of reach";
        }
    }
}

// The message line keeps the start and the end of a message that does not fit: the device's
// name gives way in its middle, and a message with no name to shorten is cut at the right.
TEST(MessageLine, ALongMessageKeepsItsStartAndEnd) {
    const QFontMetrics metrics(ui::verdanaFont());
    const QString device =
        QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
    const QString lost = QStringLiteral(" > ERROR : Se perdió la conexión con la sonda en %1; "
                                        "pulse \"Conectar\" para volver a conectar")
                             .arg(device);
    // The expected start runs into the device path as far as "/dev/", and the expected end picks
    // it up again at "port0". Only the middle of the path may therefore be dropped, and both of
    // its ends stay readable.
    const QString start = QStringLiteral(" > ERROR : Se perdió la conexión con la sonda en /dev/");
    const QString end = QStringLiteral("port0; pulse \"Conectar\" para volver a conectar");
    // Holds no slash, so there is no path to shorten. The two different runs of letters show which
    // side was cut.
    const QString plain = QStringLiteral(" > ") + QString(30, QLatin1Char('x')) +
                          QStringLiteral(" sin nombre de fichero ") + QString(30, QLatin1Char('y'));
    // The text shown must begin with starts and finish with ends. A starts equal to the whole line
    // also marks the case in which nothing may be shortened.
    struct Case {
        const char* what;
        QString line;
        int width;
        QString starts;
        QString ends;
    };
    // The second and fourth cases differ only in width: at 640 the path alone gives way, while at
    // 200 even the text around it does not fit, and the line is cut at the right like one without
    // a path.
    const Case cases[] = {
        {"fits: whole", lost, metrics.horizontalAdvance(lost), lost, lost},
        {"the device shortened", lost, 640, start, end},
        {"no path: cut at the right", plain, metrics.horizontalAdvance(plain) - 40, plain.left(20),
         QStringLiteral("…")},
        {"too narrow even for that", lost, 200, lost.left(5), QStringLiteral("…")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString shown = ui::fitLine(c.line, metrics, c.width);
        EXPECT_LE(metrics.horizontalAdvance(shown), c.width) << shown.toStdString();
        EXPECT_TRUE(shown.startsWith(c.starts)) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(c.ends)) << shown.toStdString();
        // The line comes back unchanged exactly when it was expected whole, so a needless cut
        // fails as well as a missing one.
        EXPECT_EQ(shown == c.line, c.starts == c.line);
    }
}

// At the window's least width the lost-probe message shows its end, and the whole of it is in
// the line's tooltip; a message that fits has no tooltip.
TEST(MessageLine, AShortenedMessageShowsWholeInTheTooltip) {
    AppFixture fx;
    app::MainWindow w(fx.store());
    w.show();
    w.resize(w.minimumSize());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto& line = child<ui::MessageLine>(w, "messageLine");
    const QString lost = QStringLiteral(
        "ERROR : Se perdió la conexión con la sonda en /dev/serial/by-id/"
        "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0; pulse \"Conectar\" para volver a conectar");
    w.logEvent(lost, app::EventLog::kRed);
    EXPECT_EQ(line.text(), QStringLiteral(" > ") + lost);
    EXPECT_TRUE(line.shownText().endsWith(QStringLiteral("para volver a conectar")))
        << line.shownText().toStdString();
    EXPECT_NE(line.shownText(), line.text());
    // What shows is painted, in the message's colour, over the line's own background.
    const QImage painted = line.grab().toImage();
    int red = 0;
    for (int y = 0; y < painted.height(); ++y) {
        for (int x = 0; x < painted.width(); ++x) {
            const QColor pixel = painted.pixelColor(x, y);
            red += pixel.red() > 128 && pixel.green() < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 100);
    EXPECT_EQ(painted.pixelColor(painted.width() - 1, 0), QColor(0, 0, 100));
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), line.mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(&line, &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral(" > ") + lost);

    w.logEvent(QStringLiteral("Conectado"), app::EventLog::kWhite);
    EXPECT_EQ(line.shownText(), QStringLiteral(" > Conectado"));
    QCoreApplication::sendEvent(&line, &help);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
}

} // namespace
