#pragma once

#include "probe/port_description.h"

#include <QDialog>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace probe {

// "Puerto de la sonda…": the serial ports the system reports, refreshed while the dialog is
// open so an adapter plugged in shows up, and a field for any other device (a pseudo-terminal,
// a symbolic link). Choosing a port fills the field; the field's text is the answer.
class ProbePortDialog : public QDialog {
    Q_OBJECT
public:
    using PortSource = std::function<std::vector<PortDescription>()>;

    static constexpr int kRefreshMs = 1000;

    // current: the device the next "Conectar" would open; ports: the system's list.
    ProbePortDialog(const QString& current, PortSource ports, QWidget* parent = nullptr);

    // The chosen device, without surrounding blanks.
    QString device() const;
    // How often the list is read again.
    void setRefreshIntervalMs(int ms) { m_refresh.setInterval(ms); }

private:
    void refresh();
    void portChosen();
    void deviceEdited();

    PortSource m_ports;
    std::vector<PortDescription> m_shown;
    bool m_listed = false;
    QTimer m_refresh;
    QTreeWidget* m_list = nullptr;
    QLabel* m_noPorts = nullptr;
    QLineEdit* m_device = nullptr;
    QPushButton* m_accept = nullptr;
};

} // namespace probe
