// Choosing the probe's device: the port dialog, the device for one run, a device the user may
// not open.
#include "app/main_window.h"
#include "app/probe_controller.h"
#include "probe/port_access.h"
#include "probe/windows/probe_port_dialog.h"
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

// Rows come back in the list's own order, so a comparison with the result checks the order as well
// as the names.
QStringList devicesListed(const probe::ProbePortDialog& dialog) {
    QStringList devices;
    const auto& list = child<QTreeWidget>(dialog, "portList");
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        devices << list.topLevelItem(i)->text(0);
    }
    return devices;
}

QLineEdit& deviceField(const QWidget& dialog) {
    return child<QLineEdit>(dialog, "deviceField");
}

// The ports made here differ in their device alone. The ids 0x067b and 0x2303 are expected on
// screen as "067b:2303", with the leading zero kept.
probe::PortDescription port(const char* device) {
    return {device, "USB-Serial Controller", "Prolific", "", 0x067b, 0x2303};
}

TEST(ProbePortDialog, ListsThePortsAndFollowsThemWhileOpen) {
    std::vector<probe::PortDescription> ports{port("/dev/ttyS0")};
    int reads = 0;
    // The reader holds the vector by reference and returns a copy on each call, so editing the
    // vector later in the test is what plugging and unplugging look like to the dialog. The
    // current device, "/dev/pts/7", is not among the ports and must appear in the field all the
    // same.
    probe::ProbePortDialog dialog(QStringLiteral("/dev/pts/7"), [&ports, &reads] {
        ++reads;
        return ports;
    });
    dialog.setRefreshIntervalMs(10);
    const auto& list = child<QTreeWidget>(dialog, "portList");
    // No events have been handled yet, so the first row has to be there without waiting for a
    // refresh.
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(list.topLevelItem(0)->text(1), QStringLiteral("USB-Serial Controller"));
    EXPECT_EQ(list.topLevelItem(0)->text(2), QStringLiteral("Prolific"));
    EXPECT_EQ(list.topLevelItem(0)->text(3), QStringLiteral("067b:2303"));
    EXPECT_EQ(deviceField(dialog).text(), QStringLiteral("/dev/pts/7"));
    // The dialog is never shown in this test, so isVisible() would be false whatever the label's
    // state; isVisibleTo() tells whether the label would show along with the dialog.
    EXPECT_FALSE(child<QLabel>(dialog, "noPortsLabel").isVisibleTo(&dialog));

    // An adapter plugged in shows up; choosing it fills the field, and the choice survives
    // the refreshes that find nothing new.
    ports.push_back(port("/dev/ttyUSB0"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return devicesListed(dialog).size() == 2; }, kGiveUpMs));
    EXPECT_EQ(devicesListed(dialog), (QStringList{"/dev/ttyS0", "/dev/ttyUSB0"}));
    list.topLevelItem(1)->setSelected(true);
    EXPECT_EQ(dialog.device(), QStringLiteral("/dev/ttyUSB0"));
    // The count rises at the start of a read, before the dialog has used its result. Waiting for
    // two more, say from 5 to 7, means that at least one whole refresh has passed over the
    // selected row.
    const int readsBefore = reads;
    ASSERT_TRUE(QTest::qWaitFor([&] { return reads >= readsBefore + 2; }, kGiveUpMs));
    ASSERT_EQ(list.selectedItems().size(), 1);
    EXPECT_EQ(list.selectedItems().front()->text(0), QStringLiteral("/dev/ttyUSB0"));

    // Unplugged again: gone from the list, the typed choice kept; with no port at all the
    // dialog says so.
    ports.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return devicesListed(dialog).isEmpty(); }, kGiveUpMs));
    EXPECT_EQ(dialog.device(), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_TRUE(child<QLabel>(dialog, "noPortsLabel").isVisibleTo(&dialog));
}

// A path that no port lists is accepted, and the spaces around it do not count: "  /tmp/probe-link
// " gives "/tmp/probe-link", while three spaces are the same as an empty field.
TEST(ProbePortDialog, AcceptsOnlyADevice) {
    probe::ProbePortDialog dialog(QString(), [] { return std::vector<probe::PortDescription>{}; });
    const auto& accept = child<QPushButton>(dialog, "acceptButton");
    EXPECT_FALSE(accept.isEnabled());
    QTest::keyClicks(&deviceField(dialog), QStringLiteral("  /tmp/probe-link "));
    EXPECT_TRUE(accept.isEnabled());
    EXPECT_EQ(dialog.device(), QStringLiteral("/tmp/probe-link"));
    deviceField(dialog).setText(QStringLiteral("   "));
    EXPECT_FALSE(accept.isEnabled());
}

// The menu entry's dialog, opened and answered as the operator would.
probe::ProbePortDialog& openPortDialog(app::MainWindow& w) {
    QMenu* preferencesMenu = nullptr;
    for (QAction* menu : w.menuBar()->actions()) {
        if (menu->text() == QStringLiteral("&Preferencias")) {
            preferencesMenu = menu->menu();
        }
    }
    // The function returns a reference, so the ASSERT macros, which return nothing, cannot be used
    // here; the exception ends the test instead. Requiring exactly one entry also keeps front()
    // below valid.
    if (preferencesMenu == nullptr || preferencesMenu->actions().size() != 1) {
        throw std::runtime_error("no \"Preferencias\" menu with one entry");
    }
    QAction* entry = preferencesMenu->actions().front();
    EXPECT_EQ(entry->text(), QStringLiteral("Puerto de la sonda…"));
    // The dialog is looked up after trigger() returns, so the entry must open it without blocking
    // until it is answered.
    entry->trigger();
    return child<probe::ProbePortDialog>(w, "probePortDialog");
}

// Clicks one of the dialog's buttons and waits until the dialog is gone.
void answer(app::MainWindow& w, probe::ProbePortDialog& dialog, const char* button) {
    click(dialog, button);
    // The wait is for the dialog's deletion, not just its hiding, since one left behind could be
    // found by the next openPortDialog. The caller's reference must not be used afterwards.
    EXPECT_TRUE(QTest::qWaitFor([&w] { return w.findChild<probe::ProbePortDialog*>() == nullptr; },
                                kGiveUpMs));
}

void choosePort(app::MainWindow& w, const std::string& device, const char* button) {
    probe::ProbePortDialog& dialog = openPortDialog(w);
    EXPECT_TRUE(dialog.isVisible());
    deviceField(dialog).setText(QString::fromStdString(device));
    answer(w, dialog, button);
}

// Each virtual probe answers with its own version, so the firmware text tells which device was
// really opened.
TEST(ProbePortChoice, ATypedDeviceIsStoredAndTheNextConnectOpensIt) {
    ProbeWindow p({"--version", "V1"});
    VirtualProbeProcess second({"--version", "V2"});
    ASSERT_FALSE(second.device().empty());
    p.click("connectButton");
    EXPECT_EQ(p.statusText(1), QStringLiteral("Firmware : V1"));

    // The dialog opens on the device in use; "Cancelar" changes nothing.
    probe::ProbePortDialog& dialog = openPortDialog(*p.w);
    EXPECT_EQ(deviceField(dialog).text(), QString::fromStdString(p.sim.device()));
    answer(*p.w, dialog, "cancelButton");
    // The first cancel left the field untouched; this one follows a newly typed device, which must
    // not reach the store either.
    choosePort(*p.w, second.device(), "cancelButton");
    EXPECT_EQ(p.fx.store().readString("Probe", "Device", ""),
              QString::fromStdString(p.sim.device()));

    // "Aceptar" stores the device; the next "Conectar" leaves the open port for it.
    choosePort(*p.w, second.device(), "acceptButton");
    EXPECT_EQ(p.fx.store().readString("Probe", "Device", ""),
              QString::fromStdString(second.device()));
    // The port of the first probe is still open at this point. V2 in the status text shows that
    // the link moved to the other device instead of asking the old one again.
    p.click("connectButton");
    EXPECT_EQ(p.statusText(1), QStringLiteral("Firmware : V2"));
    EXPECT_EQ(probeController(*p.w).link().device(), QString::fromStdString(second.device()));
    EXPECT_TRUE(p.fx.dialogs().errors.isEmpty());
    EXPECT_TRUE(p.fx.dialogs().messages.isEmpty());
}

// The run's device wins over the stored one without overwriting it: V2 answers while the store
// still names the probe that answers V1.
TEST(ProbePortChoice, ADeviceForTheRunIsUsedButNotStored) {
    ProbeWindow p({"--version", "V1"});
    VirtualProbeProcess forRun({"--version", "V2"});
    p.w->setDeviceForRun(QString::fromStdString(forRun.device()));
    p.click("connectButton");
    EXPECT_EQ(p.statusText(1), QStringLiteral("Firmware : V2"));
    EXPECT_EQ(p.fx.store().readString("Probe", "Device", ""),
              QString::fromStdString(p.sim.device()));

    // The dialog offers the run's device; a choice made there replaces it from then on.
    probe::ProbePortDialog& dialog = openPortDialog(*p.w);
    EXPECT_EQ(deviceField(dialog).text(), QString::fromStdString(forRun.device()));
    answer(*p.w, dialog, "cancelButton");
    // The device accepted here is the one already stored, so the store alone would show no change.
    // The V1 below proves that the run's device no longer applies.
    choosePort(*p.w, p.sim.device(), "acceptButton");
    p.click("connectButton");
    EXPECT_EQ(p.statusText(1), QStringLiteral("Firmware : V1"));
}

TEST(ProbePortChoice, ADeviceTheUserMayNotOpenSaysWhatToDo) {
    AppFixture fx;
    const std::string device = (fx.folder() / "ttyUSB9").string();
    std::ofstream(device) << "";
    // With no permission bits an ordinary user is refused, but a superuser can still open the
    // file. The click therefore happens inside the Unprivileged scope below, and the test is
    // skipped if that is not active.
    std::filesystem::permissions(device, std::filesystem::perms::none);
    fx.store().writeString("Probe", "Device", QString::fromStdString(device));
    app::MainWindow w(fx.store());
    w.show();
    {
        Unprivileged asUser;
        if (!asUser.active()) {
            GTEST_SKIP() << asUser.why();
        }
        click(w, "connectButton");
        ASSERT_EQ(fx.dialogs().errors.size(), 1);
        // The expected text is built from the group and user names of the machine running the
        // test, so none is written in here.
        EXPECT_EQ(
            fx.dialogs().errors.front().toStdString(),
            probe::permissionDeniedText(device, probe::ownerGroup(device), probe::userName()));
    }
    // The comparison above takes its text from the same function and would follow any change in
    // it; this fixed phrase holds the wording to its meaning.
    EXPECT_TRUE(fx.dialogs().errors.front().contains(QStringLiteral("no tiene permiso")));
    EXPECT_FALSE(probeController(w).link().isOpen());
    EXPECT_FALSE(enabled(w, "downloadButton"));
}

} // namespace
