/*
 * Copies Qt's list of serial ports into PortDescription records and sorts them by device, so the
 * order doesn't depend on how the system enumerates them.
 */
#include "probe/serial_ports.h"

#include <QSerialPortInfo>

#include <algorithm>

namespace probe {

std::vector<PortDescription> systemSerialPorts() {
    std::vector<PortDescription> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        PortDescription port;
        port.device = info.systemLocation().toStdString();
        port.description = info.description().toStdString();
        port.manufacturer = info.manufacturer().toStdString();
        port.serialNumber = info.serialNumber().toStdString();
        // Qt returns 0 for an identifier the port doesn't have; asking first leaves the field at
        // its own default instead.
        if (info.hasVendorIdentifier()) {
            port.vendorId = info.vendorIdentifier();
        }
        if (info.hasProductIdentifier()) {
            port.productId = info.productIdentifier();
        }
        ports.push_back(std::move(port));
    }
    std::sort(ports.begin(), ports.end(), [](const PortDescription& a, const PortDescription& b) {
        return a.device < b.device;
    });
    return ports;
}

} // namespace probe
