// The program's own texts fit the places they were designed for, in the fonts actually used.
#include "app/diagram_panel.h"
#include "app/log/event_log_window.h"
#include "app/main_window.h"
#include "app/status_panels.h"
#include "display/scale_table.h"
#include "reports/ui/values_window.h"
#include "tests/app/app_fixture.h"
#include "tests/app/window_controls.h"
#include "ui/fonts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <utility>

#include <gtest/gtest.h>

namespace {

// Where a control's text is drawn, as its style lays it out.
QRect textRoom(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        return label->contentsRect().adjusted(label->margin(), 0, -label->margin(), 0);
    }
    const auto& button = static_cast<const QAbstractButton&>(control);
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const bool check = qobject_cast<const QCheckBox*>(&button) != nullptr;
    return button.style()->subElementRect(
        check ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, &button);
}

// Every text-bearing control of a window whose text does not fit: "name: text (needs W x H,
// has W x H)".
QStringList cutTexts(const QWidget& window) {
    QStringList cut;
    QList<QWidget*> controls;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        controls << button;
    }
    for (QLabel* label : window.findChildren<QLabel*>()) {
        controls << label;
    }
    for (const QWidget* control : controls) {
        const auto* button = qobject_cast<const QAbstractButton*>(control);
        const auto* label = qobject_cast<const QLabel*>(control);
        QString text = button != nullptr ? button->text() : label->text();
        text.remove(QLatin1Char('&'));
        if (text.isEmpty() || !control->isVisibleTo(&window) || (label && label->wordWrap())) {
            continue;
        }
        const QFontMetrics metrics(control->font());
        const QSize needs(metrics.horizontalAdvance(text), metrics.height());
        const QRect room = textRoom(*control);
        if (needs.width() > room.width() || needs.height() > room.height()) {
            cut << QStringLiteral("%1: \"%2\" (needs %3 x %4, has %5 x %6)")
                       .arg(control->objectName(), text)
                       .arg(needs.width())
                       .arg(needs.height())
                       .arg(room.width())
                       .arg(room.height());
        }
    }
    return cut;
}

// The faces the windows were designed in are not on Linux; those standing in for them, with
// the widths closest to theirs, are installed and taken.
TEST(FixedTexts, TheDesignedFacesAreReplacedByTheirMetricMatches) {
    const std::pair<QFont, const char*> faces[] = {
        {ui::verdanaFont(), "DejaVu Sans"},
        {ui::verdanaFont(11, true), "DejaVu Sans"},
        {ui::lucidaConsoleFont(), "DejaVu Sans Mono"},
        {ui::statusBarFont(), "Liberation Sans"},
    };
    for (const auto& [font, family] : faces) {
        SCOPED_TRACE(font.family().toStdString());
        const QFontInfo used(font);
        EXPECT_EQ(used.family(), QString::fromLatin1(family));
        EXPECT_EQ(used.pixelSize(), font.pixelSize());
    }
    EXPECT_TRUE(QFontInfo(ui::lucidaConsoleFont()).fixedPitch());
}

TEST(FixedTexts, EveryCaptionAndLabelFitsItsDesignedPlace) {
    AppFixture fx;
    app::MainWindow w(fx.store());
    w.show();
    w.eventLogWindow()->show();
    w.valuesWindow()->show();
    QCoreApplication::processEvents();
    for (const QWidget* window :
         {static_cast<QWidget*>(&w), static_cast<QWidget*>(w.eventLogWindow()),
          static_cast<QWidget*>(w.valuesWindow())}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        EXPECT_GT(window->findChildren<QAbstractButton*>().size(), 0);
        const QStringList cut = cutTexts(*window);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    }
}

// A status panel holds its texts whole; one longer than the panel shows its beginning, and its
// tooltip holds it all.
TEST(FixedTexts, StatusPanelsHoldTheirTextsAndTooltipTheLongerOnes) {
    AppFixture fx;
    app::MainWindow w(fx.store());
    w.show();
    QCoreApplication::processEvents();
    auto& bar = child<app::StatusPanels>(w, "statusBar");
    struct Case {
        int panel;
        QString text;
        bool fits;
    };
    const Case cases[] = {
        {1, QStringLiteral("Firmware : QSIM-1.0"), true}, // an 8-character version
        {1, QStringLiteral("Firmware : 18F4550-2"), true},
        {1, QStringLiteral("Firmware : QSIM-1.0.17-beta+build.2206"), false},
        {5, QStringLiteral("1991672 x 60"), true},
        {5, QStringLiteral("123456789012 x 123456789"), false},
        {6, QStringLiteral("Recibidas 576"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        bar.setText(c.panel, c.text);
        const auto labels = bar.findChildren<QLabel*>();
        const QLabel* label = labels.at(c.panel);
        ASSERT_EQ(label->text(), c.text);
        const bool fits =
            label->fontMetrics().horizontalAdvance(c.text) <= label->contentsRect().width();
        EXPECT_EQ(fits, c.fits);
        EXPECT_EQ(label->toolTip(), c.fits ? QString() : c.text);
        // What does not fit is shown from its beginning.
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask,
                  c.fits ? Qt::AlignHCenter : Qt::AlignLeft);
    }
}

// The pointer readouts show a reading longer than their field from its beginning, and whole in
// their tooltips.
TEST(FixedTexts, PointerReadoutsTooltipAReadingLongerThanTheirField) {
    AppFixture fx;
    app::MainWindow w(fx.store());
    w.show();
    QCoreApplication::processEvents();
    app::DiagramPanel& panel = diagramPanel(w);
    panel.selectScale(display::kScaleCount - 1); // the coarsest scale: the largest readings
    struct Case {
        int x;
        bool microsecondsFits;
        bool millisecondsFits;
    };
    // 250000000 uS is too long for its field; 250000 mS is not.
    for (const Case c : {Case{1, true, true}, Case{5000, false, true}}) {
        SCOPED_TRACE(c.x);
        panel.pointerMovedOverDiagram(c.x, 7);
        for (const auto& [name, fits] : {std::pair{"microsecondsField", c.microsecondsFits},
                                         std::pair{"millisecondsField", c.millisecondsFits}}) {
            const auto& field = child<QLineEdit>(w, name);
            SCOPED_TRACE(field.text().toStdString());
            EXPECT_EQ(field.toolTip(), fits ? QString() : field.text()) << name;
            EXPECT_EQ(field.cursorPosition(), 0) << name;
        }
    }
}

} // namespace
