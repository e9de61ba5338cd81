/*
 * Picks the serial device: a stored name wins after trimming, and a blank one gives way to a name
 * fixed per platform.
 */
#include "app/probe_device.h"

#include "app/settings/settings_store.h"

QString FirstSerialPort() {
#ifdef Q_OS_WIN
    return QStringLiteral("COM1");
#else
    return QStringLiteral("/dev/ttyS0");
#endif
}

QString ProbeDevice(const SettingsStore& store) {
    const QString device =
        store.IniReadString(QStringLiteral("Probe"), QStringLiteral("Device"), QString()).trimmed();
    return device.isEmpty() ? FirstSerialPort() : device;
}
