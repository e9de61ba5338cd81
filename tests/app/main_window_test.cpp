#include "app/diagram_panel.h"
#include "app/log/frm_msg.h"
#include "app/main_window.h"
#include "app/status_panels.h"
#include "tests/app/app_fixture.h"
#include "tests/app/window_controls.h"
#include "tests/support/no_read_override.h"
#include "tests/support/tiny_file_system.h"
#include "ui/status_light.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

QComboBox& selEscala(const TFrmMain& w) {
    return child<QComboBox>(w, "SelEscala");
}

struct ButtonDesign {
    const char* name;
    const char* caption;
    QRect place;
    bool enabled;
};

TEST(MainWindow, ControlsStartAsDesigned) {
    AppFixture fx;
    TFrmMain w(fx.store());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quonstrel v.1.0.6 by Varnhold"));
    EXPECT_EQ(w.size(), QSize(886, 644));
    EXPECT_EQ(w.minimumSize(), QSize(800, 629));

    const ButtonDesign buttons[] = {
        {"BtnConecta", "Conectar", {68, 8, 82, 20}, true},
        {"BtnConfigura", "...", {153, 8, 21, 20}, true},
        {"BtnDownload", "Descargar", {195, 8, 105, 20}, false},
        {"BitBtn23", "", {301, 8, 105, 20}, false},
        {"BtnReiniciar", "Reiniciar Sonda", {406, 8, 105, 20}, false},
        {"BtnUploadConf", "Enviar Conf.", {12, 488, 115, 20}, false},
        {"BtnDownloadConf", "Descargar Conf.", {12, 511, 115, 20}, false},
        {"Button1", "", {7, 33, 14, 22}, true},
        {"BtnGuardar", "Guardar", {185, 12, 87, 20}, false},
        {"BtnRecuperar", "Recuperar", {185, 34, 87, 20}, true},
        {"BitBtn18", "", {277, 12, 87, 20}, false},
        {"BitBtn19", "", {277, 34, 87, 20}, false},
        {"BtnRedibujar", "Redibujar", {369, 12, 87, 20}, false},
        {"BtnMedir", "Medir", {369, 34, 63, 20}, true},
        {"BtnMedirOff", "x", {431, 34, 25, 20}, false},
        {"BtnCopy", "Copiar", {461, 11, 87, 20}, false},
        {"BtnVerValores", "Ver Valores", {461, 34, 87, 20}, false},
        {"BtnEditData", "Editar Datos", {553, 12, 87, 20}, false},
        {"BtnVerMensajes", "Eventos", {553, 34, 63, 20}, true},
        {"BtnVerMensajesU", "u", {615, 34, 25, 20}, true},
    };
    for (const ButtonDesign& b : buttons) {
        auto* button = w.findChild<QPushButton*>(QString::fromLatin1(b.name));
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption)) << b.name;
        EXPECT_EQ(button->geometry(), b.place) << b.name;
        EXPECT_EQ(button->isEnabled(), b.enabled) << b.name;
    }

    const char* panels[] = {"18F4550", "Firmware", "", "14.04.2006", "Pos.1", "Pos.2", "", "", ""};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(child<StatusPanels>(w, "StatusBar").text(i), QString::fromLatin1(panels[i])) << i;
    }
    EXPECT_EQ(child<QLineEdit>(w, "vuS").text(), QStringLiteral("vuS"));
    EXPECT_EQ(child<QLineEdit>(w, "vmS").text(), QStringLiteral("vmS"));
    EXPECT_TRUE(child<QLineEdit>(w, "vuS").isReadOnly());
    const QLabel& lblMsg = child<QLabel>(w, "LblMsg");
    EXPECT_EQ(lblMsg.text(), QString());
    EXPECT_EQ(lblMsg.palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(selEscala(w).count(), 17);
    EXPECT_EQ(selEscala(w).currentIndex(), -1);
    EXPECT_EQ(diagramPanel(w).UsPerPixel(), 0.0);

    QStringList menus;
    for (QAction* a : w.menuBar()->actions()) {
        menus << a->text();
    }
    EXPECT_EQ(menus, (QStringList{"&Sistema", "Preferencias", "&Ayuda"}));
    EXPECT_TRUE(fx.dialogs().errors.isEmpty());
}

TEST(MainWindow, ChannelGroupsStartInactive) {
    AppFixture fx;
    TFrmMain w(fx.store());
    for (const std::string n : {"1", "2", "3"}) {
        const auto control = [&](const std::string& name) { return name + "C" + n; };
        const QPushButton& active = child<QPushButton>(w, control("BtnActive").c_str());
        EXPECT_EQ(active.text(), QStringLiteral("Activar Canal"));
        EXPECT_TRUE(active.isEnabled());
        const QPushButton& trigger = child<QPushButton>(w, control("BtnTrigger").c_str());
        EXPECT_EQ(trigger.text(), QStringLiteral("Usar disparo"));
        EXPECT_FALSE(trigger.isEnabled());
        for (const char* option : {"BtnRaising", "BtnFalling", "BtnOpsEsp"}) {
            EXPECT_FALSE(child<QPushButton>(w, control(option).c_str()).isEnabled()) << option;
        }
        const QCheckBox& invert = child<QCheckBox>(w, control("CheckInvert").c_str());
        EXPECT_FALSE(invert.isEnabled());
        EXPECT_FALSE(invert.isChecked());
        EXPECT_FALSE(child<ui::StatusLight>(w, ("StatusCanal" + n).c_str()).Lit());
    }
    for (const capture::TChannelData& channel : w.channels()) {
        EXPECT_EQ(channel.ConfigByte, 0);
    }
}

TEST(MainWindow, FirstRunRestoresDefaultsAndCloseSavesThem) {
    AppFixture fx;
    {
        TFrmMain w(fx.store());
        w.show();
        EXPECT_FALSE(w.firstActivationPending());
        EXPECT_EQ(w.pos(), QPoint(0, 0));
        EXPECT_EQ(w.size(), QSize(800, 629));
        EXPECT_EQ(selEscala(w).currentText(), QStringLiteral("35 mS"));
        EXPECT_EQ(diagramPanel(w).UsPerPixel(), 350.0);

        selEscala(w).setCurrentIndex(12);
        EXPECT_EQ(diagramPanel(w).UsPerPixel(), 2000.0);
        w.move(40, 30);
        w.resize(900, 700);
        QSignalSpy closed(&w, &TFrmMain::closed);
        w.close();
        EXPECT_EQ(closed.count(), 1);
    }
    ui::SettingsStore& s = fx.store();
    EXPECT_EQ(s.IniReadInteger("MainForm", "Left", -9), 40);
    EXPECT_EQ(s.IniReadInteger("MainForm", "Top", -9), 30);
    EXPECT_EQ(s.IniReadInteger("MainForm", "Width", -9), 894);
    EXPECT_EQ(s.IniReadInteger("MainForm", "Height", -9), 696);
    EXPECT_EQ(s.IniReadInteger("Common Settings", "Scale", -9), 12);

    TFrmMain again(fx.store());
    again.show();
    EXPECT_EQ(again.pos(), QPoint(40, 30));
    EXPECT_EQ(again.size(), QSize(900, 700));
    EXPECT_EQ(selEscala(again).currentText(), QStringLiteral("200 ms"));
    EXPECT_EQ(diagramPanel(again).UsPerPixel(), 2000.0);
    EXPECT_TRUE(fx.dialogs().errors.isEmpty());
}

TEST(MainWindow, StoredSizeBelowTheMinimumIsRaised) {
    AppFixture fx;
    fx.store().IniWriteInteger("MainForm", "Width", 300);
    fx.store().IniWriteInteger("MainForm", "Height", 200);
    fx.store().IniWriteInteger("Common Settings", "Scale", -1);
    TFrmMain w(fx.store());
    w.show();
    EXPECT_EQ(w.size(), QSize(800, 629));
    EXPECT_EQ(selEscala(w).currentIndex(), -1);
    EXPECT_EQ(diagramPanel(w).UsPerPixel(), 0.0);
    w.close();
    EXPECT_EQ(fx.store().IniReadInteger("Common Settings", "Scale", 9), -1);
}

TEST(MainWindow, MissingScaleStripShowsOneErrorAndSkipsTheRestore) {
    AppFixture fx;
    fx.removeImage("IMG_ESCALA.bmp");
    fx.store().IniWriteInteger("MainForm", "Left", 50);
    TFrmMain w(fx.store());
    ASSERT_EQ(fx.dialogs().errors.size(), 1);
    EXPECT_EQ(fx.dialogs().errors.front(),
              QStringLiteral("Cannot open file ./images/IMG_ESCALA.bmp"));
    w.show();
    EXPECT_EQ(selEscala(w).currentIndex(), -1);
    EXPECT_NE(w.pos(), QPoint(50, 0));
    EXPECT_EQ(w.size(), QSize(886, 644));
    // The channel controls keep their designed captions.
    EXPECT_EQ(child<QPushButton>(w, "BtnTriggerC1").text(), QStringLiteral("Usar para disparo"));
    w.close();
    EXPECT_EQ(fx.store().IniReadInteger("MainForm", "Width", 0), 880);
    EXPECT_EQ(fx.dialogs().errors.size(), 1);
}

TEST(MainWindow, UnwritableSettingsAtCloseShowTheErrorAndStillClose) {
    AppFixture fx;
    const QString path = QString::fromStdString((fx.folder() / "missing" / "cfg").string());
    auto store = ui::SettingsStore(path);
    TFrmMain w(store);
    w.show();
    QSignalSpy closed(&w, &TFrmMain::closed);
    w.close();
    EXPECT_EQ(closed.count(), 1);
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
    store.IniWriteString("Probe", "Device", "/dev/ttyUSB0");
    const QByteArray before = fileBytes(path);
    disk.fill();
    TFrmMain w(store);
    w.show();
    w.close();
    EXPECT_EQ(
        fx.dialogs().errors,
        QStringList{QStringLiteral("Unable to write to %1: No space left on device").arg(path)});
    EXPECT_EQ(fileBytes(path), before);
}

TEST(MainWindow, UnreadableSettingsAreToldOnceAndNeverWrittenOver) {
    AppFixture fx;
    const QByteArray stored = "[Probe]\r\nDevice=/dev/ttyUSB0\r\n[MainForm]\r\nWidth=900\r\n";
    {
        QFile file(fx.settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(stored);
        file.setPermissions(QFileDevice::Permissions());
    }
    {
        WithoutReadOverride noOverride;
        if (!noOverride.dropped()) {
            GTEST_SKIP() << "cannot give up root's power to read any file";
        }
        auto store = ui::SettingsStore(fx.settingsPath());
        TFrmMain w(store);
        ASSERT_EQ(fx.dialogs().errors.size(), 1);
        const QString told = fx.dialogs().errors.front();
        EXPECT_EQ(told, QStringLiteral("No se puede leer el fichero de ajustes %1: Permission "
                                       "denied. Se usan los valores por defecto y el fichero no "
                                       "se modificará.")
                            .arg(fx.settingsPath()));
        EXPECT_EQ(child<QLabel>(w, "LblMsg").text(), QStringLiteral(" > ") + told);
        w.show();
        EXPECT_EQ(w.size(), QSize(800, 629)); // the defaults
        w.FrmMsg()->show();
        w.FrmMsg()->close();
        w.close();
        EXPECT_EQ(fx.dialogs().errors.size(), 1); // nothing more at close
    }
    QFile file(fx.settingsPath());
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(fileBytes(fx.settingsPath()), stored);
}

TEST(MainWindow, SalirClosesTheWindow) {
    AppFixture fx;
    TFrmMain w(fx.store());
    w.show();
    QSignalSpy closed(&w, &TFrmMain::closed);
    QAction* salir = w.findChild<QAction*>("OpSalir");
    ASSERT_NE(salir, nullptr);
    salir->trigger();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(w.isVisible());
}

TEST(MainWindow, MessageLineWidensWithTheWindow) {
    AppFixture fx;
    TFrmMain w(fx.store());
    w.show();
    w.resize(1086, 700);
    QTest::qWait(20);
    EXPECT_EQ(child<QLabel>(w, "LblMsg").width(), 904); // 704 at the designed 886, plus 200
}

} // namespace
