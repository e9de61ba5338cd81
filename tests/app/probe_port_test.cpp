// Choosing the probe's device: the port dialog, the device for one run, a device the user may
// not open.
#include "app/main_window.h"
#include "app/probe_controller.h"
#include "app/probe_port_dialog.h"
#include "probe/port_access.h"
#include "tests/app/probe_window.h"
#include "tests/app/window_controls.h"
#include "tests/support/unprivileged.h"
#include "tests/support/virtual_probe_process.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

constexpr int kGiveUpMs = 5000; // a bound on polling, never a measurement

QStringList devicesListed(const ProbePortDialog& dialog) {
    QStringList devices;
    const auto& list = child<QTreeWidget>(dialog, "ListaPuertos");
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        devices << list.topLevelItem(i)->text(0);
    }
    return devices;
}

QLineEdit& deviceField(const QWidget& dialog) {
    return child<QLineEdit>(dialog, "EditDispositivo");
}

probe::PortDescription port(const char* device) {
    return {device, "USB-Serial Controller", "Prolific", "", 0x067b, 0x2303};
}

TEST(ProbePortDialog, ListsThePortsAndFollowsThemWhileOpen) {
    std::vector<probe::PortDescription> ports{port("/dev/ttyS0")};
    int reads = 0;
    ProbePortDialog dialog(QStringLiteral("/dev/pts/7"), [&ports, &reads] {
        ++reads;
        return ports;
    });
    dialog.setRefreshIntervalMs(10);
    const auto& list = child<QTreeWidget>(dialog, "ListaPuertos");
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(list.topLevelItem(0)->text(1), QStringLiteral("USB-Serial Controller"));
    EXPECT_EQ(list.topLevelItem(0)->text(2), QStringLiteral("Prolific"));
    EXPECT_EQ(list.topLevelItem(0)->text(3), QStringLiteral("067b:2303"));
    EXPECT_EQ(deviceField(dialog).text(), QStringLiteral("/dev/pts/7"));
    EXPECT_FALSE(child<QLabel>(dialog, "LblSinPuertos").isVisibleTo(&dialog));

    // An adapter plugged in shows up; choosing it fills the field, and the choice survives
    // the refreshes that find nothing new.
    ports.push_back(port("/dev/ttyUSB0"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return devicesListed(dialog).size() == 2; }, kGiveUpMs));
    EXPECT_EQ(devicesListed(dialog), (QStringList{"/dev/ttyS0", "/dev/ttyUSB0"}));
    list.topLevelItem(1)->setSelected(true);
    EXPECT_EQ(dialog.device(), QStringLiteral("/dev/ttyUSB0"));
    const int readsBefore = reads;
    ASSERT_TRUE(QTest::qWaitFor([&] { return reads >= readsBefore + 2; }, kGiveUpMs));
    ASSERT_EQ(list.selectedItems().size(), 1);
    EXPECT_EQ(list.selectedItems().front()->text(0), QStringLiteral("/dev/ttyUSB0"));

    // Unplugged again: gone from the list, the typed choice kept; with no port at all the
    // dialog says so.
    ports.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return devicesListed(dialog).isEmpty(); }, kGiveUpMs));
    EXPECT_EQ(dialog.device(), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_TRUE(child<QLabel>(dialog, "LblSinPuertos").isVisibleTo(&dialog));
}

TEST(ProbePortDialog, AcceptsOnlyADevice) {
    ProbePortDialog dialog(QString(), [] { return std::vector<probe::PortDescription>{}; });
    const auto& accept = child<QPushButton>(dialog, "BtnAceptar");
    EXPECT_FALSE(accept.isEnabled());
    QTest::keyClicks(&deviceField(dialog), QStringLiteral("  /tmp/probe-link "));
    EXPECT_TRUE(accept.isEnabled());
    EXPECT_EQ(dialog.device(), QStringLiteral("/tmp/probe-link"));
    deviceField(dialog).setText(QStringLiteral("   "));
    EXPECT_FALSE(accept.isEnabled());
}

// The menu entry's dialog, opened and answered as the operator would.
ProbePortDialog& openPortDialog(TFrmMain& w) {
    QMenu* preferencias = nullptr;
    for (QAction* menu : w.menuBar()->actions()) {
        if (menu->text() == QStringLiteral("Preferencias")) {
            preferencias = menu->menu();
        }
    }
    if (preferencias == nullptr || preferencias->actions().size() != 1) {
        throw std::runtime_error("no \"Preferencias\" menu with one entry");
    }
    QAction* entry = preferencias->actions().front();
    EXPECT_EQ(entry->text(), QStringLiteral("Puerto de la sonda…"));
    entry->trigger();
    return child<ProbePortDialog>(w, "ProbePortDialog");
}

// Clicks one of the dialog's buttons and waits until the dialog is gone.
void answer(TFrmMain& w, ProbePortDialog& dialog, const char* button) {
    click(dialog, button);
    EXPECT_TRUE(
        QTest::qWaitFor([&w] { return w.findChild<ProbePortDialog*>() == nullptr; }, kGiveUpMs));
}

void choosePort(TFrmMain& w, const std::string& device, const char* button) {
    ProbePortDialog& dialog = openPortDialog(w);
    EXPECT_TRUE(dialog.isVisible());
    deviceField(dialog).setText(QString::fromStdString(device));
    answer(w, dialog, button);
}

TEST(ProbePortChoice, ATypedDeviceIsStoredAndTheNextConnectOpensIt) {
    ProbeWindow p({"--version", "V1"});
    VirtualProbeProcess second({"--version", "V2"});
    ASSERT_FALSE(second.device().empty());
    p.click("BtnConecta");
    EXPECT_EQ(p.statusText(1), QStringLiteral("Firmware : V1"));

    // The dialog opens on the device in use; "Cancelar" changes nothing.
    ProbePortDialog& dialog = openPortDialog(*p.w);
    EXPECT_EQ(deviceField(dialog).text(), QString::fromStdString(p.sim.device()));
    answer(*p.w, dialog, "BtnCancelar");
    choosePort(*p.w, second.device(), "BtnCancelar");
    EXPECT_EQ(p.fx.store().IniReadString("Probe", "Device", ""),
              QString::fromStdString(p.sim.device()));

    // "Aceptar" stores the device; the next "Conectar" leaves the open port for it.
    choosePort(*p.w, second.device(), "BtnAceptar");
    EXPECT_EQ(p.fx.store().IniReadString("Probe", "Device", ""),
              QString::fromStdString(second.device()));
    p.click("BtnConecta");
    EXPECT_EQ(p.statusText(1), QStringLiteral("Firmware : V2"));
    EXPECT_EQ(probeController(*p.w).link().device(), QString::fromStdString(second.device()));
    EXPECT_TRUE(p.fx.dialogs().errors.isEmpty());
    EXPECT_TRUE(p.fx.dialogs().messages.isEmpty());
}

TEST(ProbePortChoice, ADeviceForTheRunIsUsedButNotStored) {
    ProbeWindow p({"--version", "V1"});
    VirtualProbeProcess forRun({"--version", "V2"});
    p.w->setDeviceForRun(QString::fromStdString(forRun.device()));
    p.click("BtnConecta");
    EXPECT_EQ(p.statusText(1), QStringLiteral("Firmware : V2"));
    EXPECT_EQ(p.fx.store().IniReadString("Probe", "Device", ""),
              QString::fromStdString(p.sim.device()));

    // The dialog offers the run's device; a choice made there replaces it from then on.
    ProbePortDialog& dialog = openPortDialog(*p.w);
    EXPECT_EQ(deviceField(dialog).text(), QString::fromStdString(forRun.device()));
    answer(*p.w, dialog, "BtnCancelar");
    choosePort(*p.w, p.sim.device(), "BtnAceptar");
    p.click("BtnConecta");
    EXPECT_EQ(p.statusText(1), QStringLiteral("Firmware : V1"));
}

TEST(ProbePortChoice, ADeviceTheUserMayNotOpenSaysWhatToDo) {
    AppFixture fx;
    const std::string device = (fx.folder() / "ttyUSB9").string();
    std::ofstream(device) << "";
    std::filesystem::permissions(device, std::filesystem::perms::none);
    fx.store().IniWriteString("Probe", "Device", QString::fromStdString(device));
    TFrmMain w(fx.store());
    w.show();
    {
        Unprivileged asUser;
        if (!asUser.active()) {
            GTEST_SKIP() << asUser.why();
        }
        click(w, "BtnConecta");
        ASSERT_EQ(fx.dialogs().errors.size(), 1);
        EXPECT_EQ(
            fx.dialogs().errors.front().toStdString(),
            probe::permissionDeniedText(device, probe::ownerGroup(device), probe::userName()));
    }
    EXPECT_TRUE(fx.dialogs().errors.front().contains(QStringLiteral("no tiene permiso")));
    EXPECT_FALSE(probeController(w).link().isOpen());
    EXPECT_FALSE(enabled(w, "BtnDownload"));
}

} // namespace
