/*
 * Runs the real main window against a fixture that supplies its settings store, its folder and a
 * record of the dialogs it would show. Building the window gives the designed controls, its first
 * show applies the stored or default place, size and scale, and closing it writes them back for
 * the next window on the same store. The tests step in at different points of that path: a missing
 * image, a settings file that cannot be read or written, a full disk. Others look at what the
 * start leaves undone, such as image plugins not loaded and report windows not yet filled with
 * controls.
 */
#include "app/application_setup.h"
#include "app/decode_controller.h"
#include "app/diagram_panel.h"
#include "app/log/event_log_window.h"
#include "app/main_window.h"
#include "app/status_panels.h"
#include "decode/ui/decoded_window.h"
#include "reports/ui/values_window.h"
#include "tests/app/app_fixture.h"
#include "tests/app/window_controls.h"
#include "tests/support/no_read_override.h"
#include "tests/support/tiny_file_system.h"
#include "ui/program_style.h"
#include "ui/status_light.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOption>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// A file that cannot be opened gives a marker text instead of an empty array, so it cannot pass
// for an empty file in a comparison.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

QComboBox& scaleList(const app::MainWindow& w) {
    return child<QComboBox>(w, "scaleList");
}

// One expected button: the object name it is found by, its caption in UTF-8, and its geometry.
// Geometry is relative to the parent widget, so places from different containers do not share an
// origin.
struct ButtonDesign {
    const char* name;
    const char* caption;
    QRect place;
    bool enabled;
};

TEST(MainWindow, ControlsStartAsDesigned) {
    AppFixture fx;
    app::MainWindow w(fx.store());
    // The window has not been shown, so these are the designed values. Showing it replaces the 886
    // by 644 with the stored or default size, as the first-run test checks.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quonstrel v.1.0.6 by Varnhold"));
    EXPECT_EQ(w.size(), QSize(886, 644));
    EXPECT_EQ(w.minimumSize(), QSize(800, 629));

    const ButtonDesign buttons[] = {
        {"connectButton", "Conectar", {68, 8, 82, 20}, true},
        {"connectionSettingsButton", "...", {153, 8, 21, 20}, true},
        {"downloadButton", "Descargar", {195, 8, 105, 20}, false},
        {"placeholderRightOfDownload", "", {301, 8, 105, 20}, false},
        {"resetButton", "Reiniciar Sonda", {406, 8, 105, 20}, false},
        {"uploadOptionsButton", "Enviar Conf.", {12, 488, 115, 20}, false},
        {"downloadOptionsButton", "Descargar Conf.", {12, 511, 115, 20}, false},
        {"placeholderLeftOfScale", "", {7, 33, 14, 22}, true},
        {"saveButton", "Guardar", {185, 12, 87, 20}, false},
        {"loadButton", "Recuperar", {185, 34, 87, 20}, true},
        {"placeholderRightOfSave", "", {277, 12, 87, 20}, false},
        {"placeholderRightOfLoad", "", {277, 34, 87, 20}, false},
        {"redrawButton", "Redibujar", {369, 12, 87, 20}, false},
        {"measureButton", "Medir", {369, 34, 63, 20}, true},
        {"cancelMeasureButton", "x", {431, 34, 25, 20}, false},
        {"copyButton", "Copiar", {461, 11, 87, 20}, false},
        {"valuesButton", "Ver Valores", {461, 34, 87, 20}, false},
        {"trimButton", "Editar Datos", {553, 12, 87, 20}, false},
        {"eventLogButton", "Eventos", {553, 34, 63, 20}, true},
        {"eventLogAtEndButton", "u", {615, 34, 25, 20}, true},
    };
    for (const ButtonDesign& b : buttons) {
        auto* button = w.findChild<QPushButton*>(QString::fromLatin1(b.name));
        // Asserted so that a renamed or removed button ends the test here instead of being
        // dereferenced as null below.
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption)) << b.name;
        EXPECT_EQ(button->geometry(), b.place) << b.name;
        EXPECT_EQ(button->isEnabled(), b.enabled) << b.name;
    }

    const char* panels[] = {"18F4550", "Firmware", "", "14.04.2006", "Pos.1", "Pos.2", "", "", ""};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(child<app::StatusPanels>(w, "statusBar").text(i), QString::fromLatin1(panels[i]))
            << i;
    }
    EXPECT_EQ(child<QLineEdit>(w, "microsecondsField").text(), QStringLiteral("vuS"));
    EXPECT_EQ(child<QLineEdit>(w, "millisecondsField").text(), QStringLiteral("vmS"));
    EXPECT_TRUE(child<QLineEdit>(w, "microsecondsField").isReadOnly());
    const QLabel& messageLine = child<QLabel>(w, "messageLine");
    EXPECT_EQ(messageLine.text(), QString());
    EXPECT_EQ(messageLine.palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(scaleList(w).count(), 17);
    // The 17 scales are listed but none is chosen before the first show, and the diagram answers
    // with 0 microseconds per pixel until one is. Code that divides by the scale has to allow for
    // that.
    EXPECT_EQ(scaleList(w).currentIndex(), -1);
    EXPECT_EQ(diagramPanel(w).usPerPixel(), 0.0);

    QStringList menus;
    for (QAction* a : w.menuBar()->actions()) {
        menus << a->text();
    }
    EXPECT_EQ(menus, (QStringList{"&Sistema", "&Preferencias", "&Ayuda"}));
    EXPECT_TRUE(fx.dialogs().errors.isEmpty());
}

TEST(MainWindow, ChannelGroupsStartInactive) {
    AppFixture fx;
    app::MainWindow w(fx.store());
    for (const std::string n : {"1", "2", "3"}) {
        // The three groups use the same control names with the channel's digit at the end:
        // "activeButton" and "1" make "activeButton1".
        const auto control = [&](const std::string& name) { return name + n; };
        const QPushButton& active = child<QPushButton>(w, control("activeButton").c_str());
        EXPECT_EQ(active.text(), QStringLiteral("Activar Canal"));
        EXPECT_TRUE(active.isEnabled());
        const QPushButton& trigger = child<QPushButton>(w, control("triggerButton").c_str());
        // This caption is not the designed one. When the scale strip's image is missing, the
        // button still reads "Usar para disparo", as a later test checks.
        EXPECT_EQ(trigger.text(), QStringLiteral("Usar disparo"));
        EXPECT_FALSE(trigger.isEnabled());
        for (const char* option : {"risingButton", "fallingButton", "specialOptionsButton"}) {
            EXPECT_FALSE(child<QPushButton>(w, control(option).c_str()).isEnabled()) << option;
        }
        const QCheckBox& invert = child<QCheckBox>(w, control("invertBox").c_str());
        EXPECT_FALSE(invert.isEnabled());
        EXPECT_FALSE(invert.isChecked());
        EXPECT_FALSE(child<ui::StatusLight>(w, ("channelLight" + n).c_str()).lit());
    }
    for (const capture::ChannelRecord& channel : w.document().channels()) {
        EXPECT_EQ(channel.optionsByte, 0);
    }
}

TEST(MainWindow, FirstRunRestoresDefaultsAndCloseSavesThem) {
    AppFixture fx;
    {
        // The inner block destroys the first window before the second is built, so all that passes
        // between them goes through the store.
        app::MainWindow w(fx.store());
        w.show();
        // Showing the window has already used up the first activation, the step that applies the
        // settings. The expectations below depend on it having run.
        EXPECT_FALSE(w.firstActivationPending());
        EXPECT_EQ(w.pos(), QPoint(0, 0));
        EXPECT_EQ(w.size(), QSize(800, 629));
        EXPECT_EQ(scaleList(w).currentText(), QStringLiteral("35 mS"));
        // A scale's caption is the time that 100 pixels cover: 35 ms is 35000 microseconds, and
        // 35000 / 100 gives 350 per pixel. In the same way "200 ms", entry 12, gives 2000.
        EXPECT_EQ(diagramPanel(w).usPerPixel(), 350.0);

        scaleList(w).setCurrentIndex(12);
        EXPECT_EQ(diagramPanel(w).usPerPixel(), 2000.0);
        w.move(40, 30);
        w.resize(900, 700);
        QSignalSpy closed(&w, &app::MainWindow::closed);
        w.close();
        EXPECT_EQ(closed.count(), 1);
    }
    ui::SettingsStore& s = fx.store();
    // The default of -9 is a value the window is not expected to save, so a key that was never
    // written shows up as a failure.
    EXPECT_EQ(s.readInteger("MainForm", "Left", -9), 40);
    EXPECT_EQ(s.readInteger("MainForm", "Top", -9), 30);
    // The stored size is smaller than the window's by 6 in width and 4 in height: 900 by 700 is
    // saved as 894 by 696. Restoring adds the same amounts back, so the second window is 900 by
    // 700 again. Changing one side alone would make the window grow or shrink at every run.
    EXPECT_EQ(s.readInteger("MainForm", "Width", -9), 894);
    EXPECT_EQ(s.readInteger("MainForm", "Height", -9), 696);
    EXPECT_EQ(s.readInteger("Common Settings", "Scale", -9), 12);

    app::MainWindow again(fx.store());
    again.show();
    EXPECT_EQ(again.pos(), QPoint(40, 30));
    EXPECT_EQ(again.size(), QSize(900, 700));
    EXPECT_EQ(scaleList(again).currentText(), QStringLiteral("200 ms"));
    EXPECT_EQ(diagramPanel(again).usPerPixel(), 2000.0);
    EXPECT_TRUE(fx.dialogs().errors.isEmpty());
}

TEST(MainWindow, StoredSizeBelowTheMinimumIsRaised) {
    AppFixture fx;
    fx.store().writeInteger("MainForm", "Width", 300);
    fx.store().writeInteger("MainForm", "Height", 200);
    // A stored -1 means that no scale is chosen, and it is kept as such. It differs from a missing
    // key, for which the first run picks "35 mS".
    fx.store().writeInteger("Common Settings", "Scale", -1);
    app::MainWindow w(fx.store());
    w.show();
    EXPECT_EQ(w.size(), QSize(800, 629));
    EXPECT_EQ(scaleList(w).currentIndex(), -1);
    EXPECT_EQ(diagramPanel(w).usPerPixel(), 0.0);
    w.close();
    // Read with 9 as the default, so that a lost key is not mistaken for the stored -1.
    EXPECT_EQ(fx.store().readInteger("Common Settings", "Scale", 9), -1);
}

TEST(MainWindow, MissingScaleStripShowsOneErrorAndSkipsTheRestore) {
    AppFixture fx;
    // The image has to go before the window is built, since the constructor is what reports it:
    // the error is already there before show().
    fx.removeImage("IMG_ESCALA.bmp");
    fx.store().writeInteger("MainForm", "Left", 50);
    app::MainWindow w(fx.store());
    ASSERT_EQ(fx.dialogs().errors.size(), 1);
    EXPECT_EQ(fx.dialogs().errors.front(),
              QStringLiteral("Cannot open file ./images/IMG_ESCALA.bmp"));
    w.show();
    EXPECT_EQ(scaleList(w).currentIndex(), -1);
    // With Left stored as 50 and no Top, a restore would have put the window at (50, 0). The size
    // stays at the designed 886 by 644 for the same reason: the restore did not run.
    EXPECT_NE(w.pos(), QPoint(50, 0));
    EXPECT_EQ(w.size(), QSize(886, 644));
    // The channel controls keep their designed captions.
    EXPECT_EQ(child<QPushButton>(w, "triggerButton1").text(), QStringLiteral("Usar para disparo"));
    w.close();
    // Closing still saves after a skipped restore: 886 less the 6 taken off the width gives 880.
    EXPECT_EQ(fx.store().readInteger("MainForm", "Width", 0), 880);
    EXPECT_EQ(fx.dialogs().errors.size(), 1);
}

TEST(MainWindow, UnwritableSettingsAtCloseShowTheErrorAndStillClose) {
    AppFixture fx;
    // The parent folder does not exist, so creating the file fails whatever rights the user has,
    // root included.
    const QString path = QString::fromStdString((fx.folder() / "missing" / "cfg").string());
    auto store = ui::SettingsStore(path);
    app::MainWindow w(store);
    w.show();
    QSignalSpy closed(&w, &app::MainWindow::closed);
    w.close();
    EXPECT_EQ(closed.count(), 1);
    // The whole list is compared, so the several values saved at close must lead to a single
    // message, not one for each failed write.
    EXPECT_EQ(
        fx.dialogs().errors,
        QStringList{QStringLiteral("Unable to write to %1: No such file or directory").arg(path)});
}

TEST(MainWindow, SettingsOnAFullDiskAreToldAndTheOldFileKept) {
    AppFixture fx;
    TinyFileSystem disk;
    SKIP_WITHOUT_TINY_FILE_SYSTEM(disk);
    const QString path = QString::fromStdString(disk.file("quonstcfg"));
    auto store = ui::SettingsStore(path);
    // Written while there is still room, so that there is an old file to lose. The disk is filled
    // after its bytes have been noted.
    store.writeString("Probe", "Device", "/dev/ttyUSB0");
    const QByteArray before = fileBytes(path);
    disk.fill();
    app::MainWindow w(store);
    w.show();
    w.close();
    EXPECT_EQ(
        fx.dialogs().errors,
        QStringList{QStringLiteral("Unable to write to %1: No space left on device").arg(path)});
    // The failed save must leave the earlier content whole, which rules out emptying the file
    // before the new content is known to fit.
    EXPECT_EQ(fileBytes(path), before);
}

TEST(MainWindow, UnreadableSettingsAreToldOnceAndNeverWrittenOver) {
    AppFixture fx;
    const QByteArray stored = "[Probe]\r\nDevice=/dev/ttyUSB0\r\n[MainForm]\r\nWidth=900\r\n";
    {
        QFile file(fx.settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(stored);
        // Taking all permissions away does not affect the handle already open, so the bytes still
        // reach the file when the block closes it.
        file.setPermissions(QFileDevice::Permissions());
    }
    {
        // Root reads files whatever their permissions, which would make the file readable after
        // all. The guard is declared first and so outlives the store and the window in this block.
        WithoutReadOverride noOverride;
        if (!noOverride.dropped()) {
            GTEST_SKIP() << "cannot give up root's power to read any file";
        }
        auto store = ui::SettingsStore(fx.settingsPath());
        app::MainWindow w(store);
        // The message comes while the window is being built, before it is shown. The count is
        // checked again after both windows have closed, when it must still be one.
        ASSERT_EQ(fx.dialogs().errors.size(), 1);
        const QString told = fx.dialogs().errors.front();
        EXPECT_EQ(told, QStringLiteral("No se puede leer el fichero de ajustes %1: Permission "
                                       "denied. Se usan los valores por defecto y el fichero no "
                                       "se modificará.")
                            .arg(fx.settingsPath()));
        EXPECT_EQ(child<QLabel>(w, "messageLine").text(), QStringLiteral(" > ") + told);
        w.show();
        // The file holds Width=900, so a width of 800 also shows that none of its content was
        // used.
        EXPECT_EQ(w.size(), QSize(800, 629)); // the defaults
        w.eventLogWindow()->show();
        w.eventLogWindow()->close();
        w.close();
        EXPECT_EQ(fx.dialogs().errors.size(), 1); // nothing more at close
    }
    QFile file(fx.settingsPath());
    // The test must be able to read the file again, or fileBytes would return its marker instead
    // of the content.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(fileBytes(fx.settingsPath()), stored);
}

TEST(MainWindow, SalirClosesTheWindow) {
    AppFixture fx;
    app::MainWindow w(fx.store());
    w.show();
    QSignalSpy closed(&w, &app::MainWindow::closed);
    QAction* quitAction = w.findChild<QAction*>("quitAction");
    ASSERT_NE(quitAction, nullptr);
    quitAction->trigger();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(w.isVisible());
}

TEST(MainWindow, MessageLineWidensWithTheWindow) {
    AppFixture fx;
    app::MainWindow w(fx.store());
    w.show();
    w.resize(1086, 700);
    // Gives the event loop time to deliver the resize before the label is measured.
    QTest::qWait(20);
    EXPECT_EQ(child<QLabel>(w, "messageLine").width(), 904); // 704 at the designed 886, plus 200
}

// The window starts, up to its first paint, without Qt's image format plugins (GIF, ICO, JPEG
// and the JPEG library): its bitmaps are decoded by the program, and the menu bars' overflow
// arrow is drawn instead of read. Each test runs in a process of its own, so what the maps show
// was loaded by this start.
TEST(MainWindow, StartsWithoutLoadingImageFormatPlugins) {
    AppFixture fx;
    app::setUpApplication();
    app::MainWindow w(fx.store());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::processEvents();
    // Linux lists here each file mapped into the process, shared libraries included, so a loaded
    // plugin shows by its path.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    int mapped = 0;
    while (std::getline(maps, line)) {
        ++mapped;
        EXPECT_EQ(line.find("/imageformats/"), std::string::npos) << line;
    }
    // If the list could not be opened, the loop would not run and the test would pass without
    // having looked at anything.
    EXPECT_GT(mapped, 0);
    // The arrow drawn in their place is there, at the size of Qt's own.
    const QIcon arrow = w.style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    EXPECT_FALSE(arrow.pixmap(8, 8).isNull());
}

// The menu bars' overflow arrow, drawn by the program's style, takes the text colour of the
// palette it is asked with, whichever was asked before, in both directions.
TEST(MainWindow, TheMenuBarsArrowIsDrawnInThePalettesTextColour) {
    ui::ProgramStyle style;
    // The first colour comes back after another one, so an arrow kept from an earlier request and
    // reused for the wrong palette is caught both ways.
    const QColor colours[] = {QColor(220, 222, 226), QColor(200, 10, 10), QColor(220, 222, 226)};
    for (const QStyle::StandardPixmap arrow :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        for (const QColor& colour : colours) {
            SCOPED_TRACE(colour.name().toStdString());
            QStyleOption option;
            option.palette.setColor(QPalette::ButtonText, colour);
            const QImage image = style.standardIcon(arrow, &option).pixmap(8, 8).toImage();
            ASSERT_FALSE(image.isNull());
            int inColour = 0;
            int inOther = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor pixel = image.pixelColor(x, y);
                    // Fully transparent pixels are the arrow's surroundings and carry no colour to
                    // compare.
                    if (pixel.alpha() == 0) {
                        continue;
                    }
                    // The increment applies to whichever counter the condition selects. rgb()
                    // leaves the transparency out, so a half-transparent edge pixel counts as in
                    // colour when its red, green and blue match.
                    ++(pixel.rgb() == colour.rgb() ? inColour : inOther);
                }
            }
            EXPECT_GT(inColour, 0);
            EXPECT_EQ(inOther, 0);
        }
    }
}

// The report windows nobody has opened are there from the start, their controls made at their
// first use: making them held the first paint back. The values window, filled and shown at the
// end of every download, and the log, which takes lines from the start, have theirs at once.
TEST(MainWindow, StartsWithTheReportWindowsNobodyOpenedStillUnmade) {
    AppFixture fx;
    app::MainWindow w(fx.store());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::processEvents();
    // The casts give the four window classes one common type, which the braced list needs.
    for (const QWidget* window : {static_cast<const QWidget*>(w.differencesWindow()),
                                  static_cast<const QWidget*>(w.marksReportWindow()),
                                  static_cast<const QWidget*>(w.rulesWindow()),
                                  static_cast<const QWidget*>(w.decoding()->decodedWindow())}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        EXPECT_FALSE(window->isVisible());
        // The list widget stands for the window's controls: the window object exists and can be
        // asked for, but nothing has been put in it.
        EXPECT_EQ(window->findChild<QListWidget*>(), nullptr);
    }
    EXPECT_NE(w.valuesWindow()->findChild<QListWidget*>(), nullptr);
    EXPECT_NE(w.eventLogWindow()->findChild<QListWidget*>(), nullptr);
    // Opened from its menu entry, one has them.
    for (const QMenu* menu : w.findChildren<QMenu*>()) {
        for (QAction* entry : menu->actions()) {
            if (entry->objectName() == QLatin1String("marksAction")) {
                // Triggering runs the entry's handler at once, so the window is made, filled and
                // visible by the checks below. With no marks set, its list holds the single line
                // that says so.
                entry->trigger();
            }
        }
    }
    EXPECT_TRUE(w.marksReportWindow()->isVisible());
    EXPECT_EQ(listedLines(*w.marksReportWindow()),
              QStringList({QStringLiteral("Marcas: ninguna")}));
}

} // namespace
