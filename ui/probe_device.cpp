/*
 * Picks the probe's device name; the setting is trimmed first, so one of blanks alone counts as
 * unset and gives the platform's default.
 */
#include "ui/probe_device.h"

#include "ui/settings_store.h"

namespace ui {

QString firstSerialPort() {
#ifdef Q_OS_WIN
    return QStringLiteral("COM1");
#else
    return QStringLiteral("/dev/ttyS0");
#endif
}

QString probeDevice(const SettingsStore& store) {
    const QString device =
        store.readString(QStringLiteral("Probe"), QStringLiteral("Device"), QString()).trimmed();
    return device.isEmpty() ? firstSerialPort() : device;
}

} // namespace ui
