// ProbeLink's open when the port will not open: a stale lock file gone past, or the reason.
#include "probe/probe_link.h"

#include "files/system_reason.h"
#include "probe/device_lock.h"
#include "probe/port_access.h"
#include "probe/port_error.h"
#include "probe/port_lock_file.h"

#include <QFile>

#include <optional>

#include <unistd.h>

namespace probe {

namespace {

std::string toUtf8(const QString& text) {
    return text.toUtf8().toStdString();
}

} // namespace

bool ProbeLink::openPastStaleLockFile(const std::string& portName) {
    if (m_port.error() != QSerialPort::PermissionError || !m_deviceLock.held()) {
        return false;
    }
    const std::optional<PortLockFile> lock = findPortLockFile(portName);
    if (!lock || !lock->stale) {
        return false;
    }
    m_port.clearError();
    // A lock file of a dead process that this user may remove is removed; one it may not (root's,
    // in the shared folder) locks nobody: the device is opened by another name of the node this
    // program holds locked, whose lock file is its own.
    if (::unlink(lock->path.c_str()) == 0 && m_port.open(QIODevice::ReadWrite)) {
        return true;
    }
    m_port.clearError();
    m_port.setPortName(QStringLiteral("/proc/self/fd/%1").arg(m_deviceLock.descriptor()));
    return m_port.open(QIODevice::ReadWrite);
}

void ProbeLink::throwOpenFailure(const QString& device, const std::string& portName) {
    m_deviceLock.release();
    const QSerialPort::SerialPortError error = m_port.error();
    const QString reason = m_port.errorString();
    m_port.clearError();
    m_port.setPortName(device);
    // Qt says "permission" also for a device another program holds locked; only the node's
    // own permissions earn the advice about groups.
    const std::string path = devicePath(portName);
    if (error == QSerialPort::PermissionError && permissionDenied(path)) {
        throw PortError(permissionDeniedText(toUtf8(device), ownerGroup(path), userName()));
    }
    if (error == QSerialPort::PermissionError) {
        if (const std::optional<PortLockFile> lock = findPortLockFile(portName)) {
            throw PortError(lockFileText(toUtf8(device), *lock,
                                         lock->writer ? processName(*lock->writer) : ""));
        }
    }
    // The system's own reason where the node would not open at all: Qt's text for some
    // (an I/O error) is none.
    throw PortError(toUtf8(
        QStringLiteral("No se puede abrir el puerto %1: %2")
            .arg(device, m_deviceLock.openError() != 0
                             ? QString::fromStdString(files::systemReason(m_deviceLock.openError()))
                             : reason)));
}

} // namespace probe
